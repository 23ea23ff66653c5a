#pragma once

// A paint device that keeps the texts a widget draws on it, each run with the start of its
// baseline, so that a test reads the lines as the painter laid them out on screen, and not only
// the text the widget was given.  Render a widget into it (widget.render(&device)).

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>
#include <QScreen>
#include <QStringList>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace nv::test {

class DrawnText final : public QPaintDevice {
public:
    struct Run {
        QString text;
        QPointF baseline;
    };

    // A device of `size` pixels at the screen's resolution, as the widget draws on screen.
    explicit DrawnText(QSize size) : m_size(size), m_engine(std::make_unique<Engine>(m_runs)) {}
    ~DrawnText() override = default;

    QPaintEngine* paintEngine() const override { return m_engine.get(); }

    const std::vector<Run>& runs() const { return m_runs; }

    // The lines drawn with their baselines inside `area`, top to bottom: the runs of one baseline
    // (one per script: "評点" and "(0.1X2)" are shaped apart) joined from left to right.
    QStringList lines(const QRectF& area) const {
        std::map<long, std::vector<const Run*>> rows;
        for (const Run& run : m_runs)
            if (area.contains(run.baseline))
                rows[std::lround(run.baseline.y())].push_back(&run);
        QStringList out;
        for (auto& [y, runs] : rows) {
            std::sort(runs.begin(), runs.end(),
                      [](const Run* a, const Run* b) { return a->baseline.x() < b->baseline.x(); });
            QString line;
            for (const Run* run : runs)
                line += run->text;
            out << line;
        }
        return out;
    }

protected:
    int metric(PaintDeviceMetric metric) const override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int dpi = screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / (10 * dpi);
        case PdmHeightMM:
            return m_size.height() * 254 / (10 * dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Keeps the text runs; everything else drawn is of no interest here.
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(std::vector<Run>& runs) : QPaintEngine(QPaintEngine::AllFeatures), m_runs(runs) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        void updateState(const QPaintEngineState& changed) override {
            if (changed.state() & DirtyTransform)
                m_transform = changed.transform();
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            m_runs.push_back({item.text(), m_transform.map(p)});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}

    private:
        std::vector<Run>& m_runs;
        QTransform m_transform;
    };

    QSize m_size;
    std::vector<Run> m_runs;
    std::unique_ptr<Engine> m_engine;
};

} // namespace nv::test
