// The Session's seams for what-if windows: snapshot and restore, preview, unmarked change.
#include "frame/session/session.h"

#include "simulation/engine/simulation_log.h"

#include <QFile>
#include <QFileInfo>

namespace nv {

namespace {

qint64 LogSize(SimLogFile file) {
    const QFileInfo info(SimLogPath(file));
    return info.isFile() ? info.size() : -1;
}

// Cuts a log back to the size it had; a log that did not exist goes.  A log that has shrunk since
// (deleted on open or restore) is left alone.
void CutLogBack(SimLogFile file, qint64 size) {
    const QString path = SimLogPath(file);
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    if (size < 0)
        QFile::remove(path);
    else if (info.size() > size)
        QFile::resize(path, size);
}

} // namespace

std::unique_ptr<SessionSnapshot> Session::takeSnapshot() const {
    auto snapshot = std::make_unique<SessionSnapshot>();
    snapshot->data = *m_model->data;
    snapshot->work = m_model->work;
    snapshot->ZeigakuSheet = m_model->ZeigakuSheet;
    snapshot->taxRates = m_model->taxRates;
    snapshot->scores = m_model->scores;
    snapshot->simulation = m_simulation->settings();
    if (m_previewBase) {
        // A snapshot is of the user's data, never of a case on show.
        snapshot->data = m_previewBase->data;
        snapshot->work = m_previewBase->work;
        snapshot->ZeigakuSheet = m_previewBase->ZeigakuSheet;
        snapshot->taxRates = m_previewBase->taxRates;
        snapshot->scores = m_previewBase->scores;
        snapshot->simulation.DataDirty = m_previewBase->DataDirty;
    }
    snapshot->mainLogSize = LogSize(SimLogFile::Main);
    snapshot->reverseLogSize = LogSize(SimLogFile::Reverse);
    return snapshot;
}

void Session::restoreSnapshot(const SessionSnapshot& snapshot) {
    m_previewBase.reset();
    *m_model->data = snapshot.data;
    m_model->work = snapshot.work;
    m_model->ZeigakuSheet = snapshot.ZeigakuSheet;
    m_model->taxRates = snapshot.taxRates;
    m_model->scores = snapshot.scores;
    m_simulation->settings() = snapshot.simulation;
    CutLogBack(SimLogFile::Main, snapshot.mainLogSize);
    CutLogBack(SimLogFile::Reverse, snapshot.reverseLogSize);
    // Worked out again rather than taken as they were: the rules may have changed since.  The
    // scores first, so that a window following the data never shows it with the scores before.
    computeScores();
    emitDataChanged();
    emit simulationChanged();
    emit scoresChanged();
}

void Session::previewCase(const std::function<void(ReviewModel&)>& change) {
    if (!isOpen())
        return;
    if (m_previewBase)
        returnToPreviewBase();
    m_previewBase = std::make_unique<PreviewBase>(PreviewBase{*m_model->data, m_model->work,
                                                              m_model->ZeigakuSheet, m_model->taxRates,
                                                              m_model->scores, m_simulation->DataDirty});
    change(*m_model);
    computeScores();
    emit dataChanged();
    emit scoresChanged();
}

void Session::endPreview() {
    if (!m_previewBase)
        return;
    returnToPreviewBase();
    // Worked out again rather than taken as they were: the rules may have changed since.
    computeScores();
    emit dataChanged();
    emit scoresChanged();
}

void Session::keepPreview() {
    if (!m_previewBase)
        return;
    m_previewBase.reset();
    m_simulation->DataDirty = true;
    emitDataChanged();
}

void Session::returnToPreviewBase() {
    PreviewBase& base = *m_previewBase;
    *m_model->data = std::move(base.data);
    m_model->work = std::move(base.work);
    m_model->ZeigakuSheet = std::move(base.ZeigakuSheet);
    m_model->taxRates = std::move(base.taxRates);
    m_model->scores = std::move(base.scores);
    m_simulation->DataDirty = base.DataDirty;
    m_previewBase.reset();
}

void Session::applyUnmarked(const std::function<void(ReviewModel&, SimulationState&)>& change) {
    if (!isOpen())
        return;
    if (m_previewBase)
        returnToPreviewBase();
    change(*m_model, *m_simulation);
    computeScores();
    emit dataChanged();
    emit simulationChanged();
    emit scoresChanged();
}

void Session::setResultOpen(bool open, std::int32_t kind) {
    m_simulation->SimKekkaOpen = open;
    if (open && kind >= 0)
        m_simulation->SimKind = kind;
    emit simulationChanged();
}

void Session::markSimRunDone() {
    m_simulation->SimRunDone = true;
    emit simulationChanged();
}

void Session::setOmakaseRunning(bool running) {
    m_simulation->OmakaseRunning = running;
    emit simulationChanged();
}

void Session::setGyakusanRunning(bool running) {
    m_simulation->GyakusanRunning = running;
    emit simulationChanged();
}

void Session::editSimulation(const SimulationChange& change) {
    change(*m_simulation);
    emit simulationChanged();
}

SimulationAccess Session::simulationAccess() {
    return SimulationAccess(*m_simulation,
                            [this](const SimulationChange& change) { editSimulation(change); });
}

void Session::emitDataChanged() {
    emit dataChanged();
    emit documentChanged();
}

} // namespace nv
