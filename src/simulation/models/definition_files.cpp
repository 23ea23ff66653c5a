/*
 * Turns a folder of small text files into per-tab lists of definitions and finds one of them again
 * by its key. ScanSimCatalogue lists the candidate names, ReadSimDefinition reads and decodes
 * each, ParseSimDefinition fills the record and SimDefinitionProblem decides whether it can be
 * used. A file that drops out at one of these steps goes to `skipped` with its reason and the scan
 * goes on. Parsing is lenient and the judging comes afterwards, so a record straight from the
 * parser may still be unusable. The folder behind SimFileFolder is process-wide state.
 */
#include "simulation/models/definition_files.h"

#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace nv {

namespace {

// Between the first and the last character of a value ("\"name\"" gives "name").
QString inner(const QString& value) {
    // The outer characters are dropped whatever they are: an unquoted abc gives "b", and a value
    // shorter than two characters gives "".
    return value.size() >= 2 ? value.mid(1, value.size() - 2) : QString();
}

// An explanation named inside the folder only: no separators, no parent folder, no drive.
bool isPlainName(const QString& name) {
    // The ".." test looks anywhere in the name, so "a..b.html" is refused as well as "../a.html".
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && name != QStringLiteral(".") &&
           !name.contains(QStringLiteral(".."));
}

} // namespace

SimDefinition ParseSimDefinition(const QString& text, const QString& folder) {
    SimDefinition d;
    d.read = true;
    bool inSection = false;
    QSet<QString> seen;
    // "\r\n" stands first in the alternatives so that a Windows line end counts as one break, not
    // two.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            if (line == QStringLiteral("[INFOMATION]")) {
                inSection = true;
                d.hasSection = true;
            }
            continue;
        }
        // This test and the heading test look at the untrimmed line, so "[" and the comment mark
        // count only in the first column. Lines before the heading are dropped.
        if (!inSection || line.startsWith(QLatin1Char('\'')))
            continue;
        // The split is at the first "=", so a value may itself contain one.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // A key given twice keeps its first value, as the section's readers of every other
        // program find it; a later line does not change what the file says.
        if (seen.contains(key))
            continue;
        // The key is marked before its value is examined, so an unusable first value still blocks
        // later ones: "SIMNUM=abc" followed by "SIMNUM=2" leaves the variant at 0 and hasVariant
        // false.
        seen.insert(key);
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QStringLiteral("SIMNAME")) {
            d.name = inner(value);
        } else if (key == QStringLiteral("FILENAME")) {
            const QString name = inner(value);
            d.explanationPath = isPlainName(name) ? folder + name : QString();
        } else if (key == QStringLiteral("ROWDN")) {
            d.rowDown = value;
        } else if (key == QStringLiteral("ROWUP")) {
            d.rowUp = value;
        } else if (key == QStringLiteral("SIMNUM")) {
            bool ok = false;
            const int n = value.toInt(&ok);
            if (ok) {
                d.variant = n;
                d.hasVariant = true;
            }
        }
    }
    return d;
}

SimDefinition ReadSimDefinition(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    SimDefinition d;
    const SmallFileRead read = ReadSmallFile(path, SimDefinitionMaxBytes);
    if (read.bytes)
        d = ParseSimDefinition(DecodeUtf8OrCp932(*read.bytes).text, folder);
    // Everything set from here on has to follow the parse, because the parsed record replaces `d`
    // as a whole. Without bytes, `d` keeps its default `read` of false, which is how callers
    // recognise the failure.
    d.readProblem = read.message();
    // The causes the folder's listing does not show: a link whose target is gone (its name is in
    // the folder, so "not found" alone would puzzle), a file the user may not read.
    const QFileInfo entry(path);
    if (read.error == SmallFileError::Missing && entry.isSymLink())
        d.readProblem = QStringLiteral("リンク先のファイル ") + ElidePath(entry.symLinkTarget()) +
                        QStringLiteral(" が見つかりません。");
    else if (read.error == SmallFileError::Unreadable && entry.exists() && !entry.isReadable())
        d.readProblem = QStringLiteral("ファイルを読み込む権限がありません。");
    d.path = path;
    d.fileName = QFileInfo(path).fileName();
    return d;
}

QString SimDefinitionProblem(const SimDefinition& definition, int variantCount) {
    // The heading is tested first: without it no key is read, and the later messages would blame a
    // missing SIMNAME instead of the real cause.
    if (!definition.hasSection)
        return QStringLiteral("見出し [INFOMATION] がありません。");
    if (definition.name.isEmpty())
        return QStringLiteral("SIMNAME がありません。");
    // A file without a readable SIMNUM passes here as variant 0 if the family has a variant;
    // hasVariant is not consulted. With a variantCount of 3, the values 0 to 2 are accepted.
    if (definition.variant < 0 || definition.variant >= variantCount)
        return QStringLiteral("SIMNUM の値 %1 は使えません。").arg(definition.variant);
    return {};
}

bool SimCatalogueFiles::empty() const {
    return std::all_of(tabs.begin(), tabs.end(), [](const auto& tab) { return tab.empty(); });
}

SimCatalogueFiles ScanSimCatalogue(const QString& folder, const QString& prefix, int tabCount,
                                   int variantCount) {
    SimCatalogueFiles files;
    // There is at least one tab even for a tabCount of 0 or less, so definitions whose first digit
    // is 0 have a place.
    files.tabs.resize(static_cast<std::size_t>(std::max(tabCount, 1)));
    if (prefix.isEmpty())
        return files;
    QDir dir(folder);
    // Pipes, devices, dangling links, folders and files the user may not read are listed too, so
    // that the warning names them; the reading refuses them without opening them for reading.
    const QStringList names =
        dir.entryList({prefix + QStringLiteral("*.jvt")},
                      QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    // Stricter than the wildcard above, which also lets through names such as "SimS1.jvt", and
    // names in another letter case because QDir filters ignore case by default. Those are reported
    // as skipped. The prefix is escaped so that its characters match literally.
    const QRegularExpression pattern(
        QStringLiteral("^%1(\\d{4})\\.jvt$").arg(QRegularExpression::escape(prefix)));
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch()) {
            files.skipped << name + QStringLiteral("：ファイル名が定義ファイルの形式ではありません。");
            continue;
        }
        const QString digits = m.captured(1);
        // The first of the four digits picks the tab: "SimS1001.jvt" goes to tab 1, and is skipped
        // when there is only tab 0.
        const int tab = digits.left(1).toInt();
        if (tab >= static_cast<int>(files.tabs.size())) {
            files.skipped << name + QStringLiteral("：置き場所（タブ）がありません。");
            continue;
        }
        SimDefinition d = ReadSimDefinition(dir.filePath(name));
        if (!d.read) {
            files.skipped << name + QStringLiteral("：") + d.readProblem;
            continue;
        }
        if (const QString problem = SimDefinitionProblem(d, variantCount); !problem.isEmpty()) {
            files.skipped << name + QStringLiteral("：") + problem;
            continue;
        }
        d.tab = tab;
        // Only the last letter of the prefix enters the key: "SimS" with "0003" gives "s0003".
        // FindSimDefinition compares keys exactly, so a key looked up needs the same lower case.
        d.key = prefix.right(1).toLower() + digits;
        files.tabs[static_cast<std::size_t>(tab)].push_back(std::move(d));
    }
    return files;
}

std::optional<SimDefinitionPlace> FindSimDefinition(const SimCatalogueFiles& files, const QString& key) {
    if (key.isEmpty())
        return std::nullopt;
    for (std::size_t tab = 0; tab < files.tabs.size(); ++tab) {
        const auto& list = files.tabs[tab];
        for (std::size_t position = 0; position < list.size(); ++position)
            if (list[position].key == key)
                return SimDefinitionPlace{static_cast<int>(tab), static_cast<int>(position)};
    }
    return std::nullopt;
}

namespace {
QString& folderOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString SimFileFolder() {
    const QString& other = folderOverride();
    return other.isEmpty() ? GetAppPath() + QStringLiteral("SimFile/") : other;
}

void SetSimFileFolder(const QString& folder) {
    // An empty folder stays empty, because SimFileFolder takes "" to mean that no override is set;
    // an added slash would turn it into the root folder.
    folderOverride() =
        folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString ReadExplanation(const QString& path, QString* problem) {
    const SmallFileRead read = ReadSmallFile(path, SimExplanationMaxBytes);
    // `problem` may be null, and is otherwise written on every call, so a message left from an
    // earlier read does not survive.
    if (problem != nullptr)
        *problem = read.error == SmallFileError::Missing
                       ? NoExplanationFileMessage()
                       : read.messageAbout(QStringLiteral("説明ファイル ") + GetFileName(path));
    return read.bytes ? DecodeUtf8OrCp932(*read.bytes).text : QString();
}

QString NoDefinitionFilesMessage() {
    return QStringLiteral("シミュレーション用ファイルが見つかりません。");
}

QString NoExplanationFileMessage() {
    return QStringLiteral("説明ファイルが見つかりません。");
}

QString SkippedDefinitionsMessage(const QStringList& skipped) {
    return QStringLiteral("次のシミュレーション用ファイルは使用できないため、読み飛ばしました。\n") +
           skipped.join(QLatin1Char('\n'));
}

} // namespace nv
