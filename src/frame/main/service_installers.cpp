/*
 * Keeps one process-wide list of installer functions, in the order they were added, and calls each
 * of them on the main window it is given.
 */
#include "frame/main/service_installers.h"

#include <algorithm>
#include <vector>

namespace nv {

namespace {

std::vector<ServiceInstaller>& Installers() {
    static std::vector<ServiceInstaller> installers;
    return installers;
}

} // namespace

void AddServiceInstaller(ServiceInstaller installer) {
    auto& all = Installers();
    // Null would crash the run, and a repeated installer would register its services twice on one
    // window, so both are dropped silently.
    if (installer != nullptr && std::find(all.begin(), all.end(), installer) == all.end())
        all.push_back(installer);
}

void RunServiceInstallers(MainWindow& main) {
    for (ServiceInstaller installer : Installers())
        installer(main);
}

} // namespace nv
