#pragma once

// The sub-simulation definitions beside the program: small text files "SimS0001.jvt" in the
// folder "SimFile", each naming its sub-simulation, its explanation (an HTML file in the same
// folder), the rows whose lower and upper limits may change and the variant.  Read as plain text;
// each definition carries its own explanation, so a definition without one shows none instead of
// its neighbour's.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace nv {

// What one definition file holds.  `read` is false when the file could not be read at all.
struct SimDefinition {
    QString path;            // the definition file
    QString fileName;        // "SimS0003.jvt"
    QString key;             // "s0003": the key letter and the four digits
    int tab = 0;             // the first digit
    QString name;            // SIMNAME without its quotes
    QString explanationPath; // folder + FILENAME, "" when missing or not a plain name
    QString rowDown;         // ROWDN: "1" per grid row from row 1 whose lower limit may change
    QString rowUp;           // ROWUP
    int variant = 0;         // SIMNUM ("0" when the file does not say)
    bool hasVariant = false;
    bool hasSection = false; // the heading "[INFOMATION]" was there
    bool read = false;
    QString readProblem; // why the file could not be read, in a sentence ("" when it was)
};

// Reads a definition's text: the section "[INFOMATION]" (exactly; later headings do not end it),
// comments "'", key = value lines with blanks trimmed, the first line of a key holding; SIMNAME
// and FILENAME between their first and last character.  A FILENAME with a separator or ".." is not taken.
SimDefinition ParseSimDefinition(const QString& text, const QString& folder);
// Reads a definition file (Shift-JIS or UTF-8 text, a regular file of at most
// SimDefinitionMaxBytes); `read` false when it cannot be read.
inline constexpr qint64 SimDefinitionMaxBytes = 64 * 1024;
SimDefinition ReadSimDefinition(const QString& path);
// Why a definition that was read cannot be used, for the warning ("" when it can): no heading
// "[INFOMATION]", no SIMNAME, or a SIMNUM that is not one of the family's `variantCount`
// variants (0 to variantCount - 1).  An empty, cut-off or foreign file is one of these.
QString SimDefinitionProblem(const SimDefinition& definition, int variantCount);

// The definitions of one family in a folder, sorted by file name, per tab.
struct SimCatalogueFiles {
    std::vector<std::vector<SimDefinition>> tabs;
    // Files that could not be placed (a tab digit out of range, a name not of the pattern, a file
    // that cannot be read or is not a usable definition): "<file>: <why>", for the warning.
    QStringList skipped;
    bool empty() const;
};
// Scans `folder` for "<prefix>NNNN.jvt" (the letter case of the prefix as given); `tabCount` tabs,
// `variantCount` variants of the family.  Anything of such a name that is no readable file (a
// folder, a pipe, a device, a link to nothing, a file the user may not read) is skipped with its
// reason like a broken definition.
SimCatalogueFiles ScanSimCatalogue(const QString& folder, const QString& prefix, int tabCount,
                                   int variantCount);

// Where the definition of `key` ("t0003", "s1001") stands in the lists.  Found by its key, not
// by counting from the number in it, so that a definition file missing from the folder does not
// make the list open on its neighbour.
struct SimDefinitionPlace {
    int tab = 0;
    int position = 0; // 0-based in the tab's list
};
std::optional<SimDefinitionPlace> FindSimDefinition(const SimCatalogueFiles& files, const QString& key);

// The folder "SimFile" beside the program, with a trailing separator.
QString SimFileFolder();
// Another folder in its place (tests; "" goes back to the one beside the program).
void SetSimFileFolder(const QString& folder);
// The text of an explanation file (HTML, a regular file of at most SimExplanationMaxBytes); ""
// when it cannot be read, with `problem` set to the message for the user: "説明ファイルが見つか
// りません。" when there is none, else that the file named cannot be read and why ("" when read).
inline constexpr qint64 SimExplanationMaxBytes = 1024 * 1024;
QString ReadExplanation(const QString& path, QString* problem);

// Messages.
QString NoDefinitionFilesMessage(); // "シミュレーション用ファイルが見つかりません。"
QString NoExplanationFileMessage(); // "説明ファイルが見つかりません。"
QString SkippedDefinitionsMessage(const QStringList& skipped);

} // namespace nv
