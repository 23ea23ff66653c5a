// Writes the bundled sample company: make_sample_company <output path>.

#include "support/sample_company.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_sample_company <output.tdf>\n", stderr);
        return 2;
    }
    QSaveFile file(QFile::decodeName(argv[1]));
    // QSaveFile collects the data in a temporary file and replaces the target in commit(), so a
    // failed open, write or commit leaves an earlier output as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(nv::test::BuildSampleCompany()) < 0 ||
        !file.commit()) {
        std::fputs("cannot write the sample company\n", stderr);
        return 1;
    }
    return 0;
}
