#include "core/SessionLogger.h"

#include "engine/AtomicFile.h"

namespace hearts {

namespace {

std::string& Buffer() {
    static std::string log;
    return log;
}

} // namespace

void SessionLogger::Log(std::string_view str) {
    std::string& log = Buffer();
    log.append(str);
    log.push_back('\n');
}

const std::string& SessionLogger::GetLog() {
    return Buffer();
}

bool SessionLogger::WriteToFile(const std::filesystem::path& path) {
    return engine::writeFileAtomically(path, Buffer());
}

} // namespace hearts
