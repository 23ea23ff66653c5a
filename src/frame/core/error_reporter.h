/*
 * Bundles an error's number, description and source for ErrTrap; program() sets a fixed source.
 */
#pragma once
#include <QString>
namespace nv {
struct AppError {
    int number = 0;
    QString description;
    QString source;
    static AppError program(int n, const QString& d) { return {n, d, QStringLiteral("qk52")}; }
};
void ErrTrap(const AppError& error);
}
