#pragma once

// The picture each button of the main tool bar "標準" shows: the tool's id and the key of the
// program's own drawing of it.

#include <QString>

#include <map>

namespace nv::test {

inline const std::map<QString, QString>& MainToolBarPictures() {
    static const std::map<QString, QString> pictures = {
        {QStringLiteral("IDM_FILEOPEN"), QStringLiteral("open")},
        {QStringLiteral("IDM_FILESAVE"), QStringLiteral("save")},
        {QStringLiteral("IDM_FILEREOPEN"), QStringLiteral("revert")},
        {QStringLiteral("IDM_COPY"), QStringLiteral("copy")},
        {QStringLiteral("IDM_VIEWDATAKAKUNIN"), QStringLiteral("review")},
        {QStringLiteral("IDM_VIEWKEKKA"), QStringLiteral("notice")},
        {QStringLiteral("IDM_PRINT"), QStringLiteral("print")},
        {QStringLiteral("IDM_PREVIEW"), QStringLiteral("preview")},
        {QStringLiteral("IDM_SETZEI"), QStringLiteral("tax")},
        {QStringLiteral("IDM_SETRANK"), QStringLiteral("rank")},
    };
    return pictures;
}

} // namespace nv::test
