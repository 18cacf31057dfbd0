/*
 * Keeps one record of device and app facts, filled by probing the system the first time an
 * accessor needs it. Getters hand out copies and setters overwrite single fields of that same
 * record, so a value set by the app replaces the detected one until a reset. A probe that fails
 * leaves a default or a fallback value instead of reporting an error.
 */
#include "engine/AppInfo.h"

#include <fstream>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

// The initial values are what callers see for fields that detect() does not fill: the version, the
// device type and the graphics fields.
struct Info {
    std::string version = "0.0.0";
    std::string platformName;
    std::string deviceModel = "Desktop";
    std::string deviceType = "Desktop";
    std::string operatingSystem;
    int systemMemoryMB = 0;
    int processorCount = 0;
    std::string processorType;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVersion;
    int graphicsMemoryMB = 0;
    int maxTextureSize = 0;
    int graphicsShaderLevel = 0;
};

// The preprocessor picks the branch, so the answer is fixed when the program is built.
std::string compiledPlatform() {
#if defined(__EMSCRIPTEN__)
    return "WebAssembly";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(__linux__)
    return "Linux";
#else
    return "Unknown";
#endif
}

// Takes the text after the colon of the first matching line: "model name : ABC 3000" gives "ABC
// 3000". The result is empty when the file cannot be opened or has no such line, and detect() then
// uses the machine name.
std::string cpuModelName() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind("model name", 0) == 0) {
            if (auto colon = line.find(':'); colon != std::string::npos) {
                auto start = line.find_first_not_of(" \t", colon + 1);
                // With nothing but blanks after the colon, start is npos, and substr would throw
                // on it.
                return start == std::string::npos ? std::string() : line.substr(start);
            }
        }
    }
    return {};
}

// The first line of a small system file, without its line break; empty when it cannot be read.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // getline removes only the newline; padding spaces and a carriage return would otherwise end
    // up inside the joined model name.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

Info detect() {
    Info info;
    // The computer's maker and model as its firmware names them ("LENOVO 20XW"), when it does.
    const std::string vendor = firstLine("/sys/class/dmi/id/sys_vendor");
    const std::string product = firstLine("/sys/class/dmi/id/product_name");
    // The product name decides: a vendor without a product leaves the model at "Desktop", while a
    // product without a vendor is used alone.
    if (!product.empty()) {
        info.deviceModel = vendor.empty() ? product : vendor + " " + product;
    }
    info.platformName = compiledPlatform();
    utsname u{};
    std::string machine;
    // When uname fails, machine stays empty and the platform name, already set above, stands in
    // for the system text.
    if (::uname(&u) == 0) {
        machine = u.machine;
        info.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
    } else {
        info.operatingSystem = info.platformName;
    }
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for a value it cannot give; the memory size then stays 0.
    if (pages > 0 && pageSize > 0) {
        // Widened before multiplying, since the byte count may not fit a 32-bit long. For example,
        // 4194304 pages of 4096 bytes are 17179869184 bytes, which gives 16384 MB.
        info.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    // The standard library may return 0 here when the count is not known.
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    info.processorType = cpuModelName();
    if (info.processorType.empty()) {
        info.processorType = machine;
    }
    return info;
}

// The local static runs detect() once, on the first call. The reference is to the live record,
// which is how the setters and reset() change what later getters return.
Info& info() {
    static Info i = detect();
    return i;
}

} // namespace

std::string AppInfo::version() {
    return info().version;
}
void AppInfo::setVersion(std::string value) {
    info().version = std::move(value);
}
std::string AppInfo::platformName() {
    return info().platformName;
}
void AppInfo::setPlatformName(std::string value) {
    info().platformName = std::move(value);
}
std::string AppInfo::deviceModel() {
    return info().deviceModel;
}
void AppInfo::setDeviceModel(std::string value) {
    info().deviceModel = std::move(value);
}
std::string AppInfo::deviceType() {
    return info().deviceType;
}
void AppInfo::setDeviceType(std::string value) {
    info().deviceType = std::move(value);
}
std::string AppInfo::operatingSystem() {
    return info().operatingSystem;
}
void AppInfo::setOperatingSystem(std::string value) {
    info().operatingSystem = std::move(value);
}
int AppInfo::systemMemoryMB() {
    return info().systemMemoryMB;
}
void AppInfo::setSystemMemoryMB(int value) {
    info().systemMemoryMB = value;
}
int AppInfo::processorCount() {
    return info().processorCount;
}
void AppInfo::setProcessorCount(int value) {
    info().processorCount = value;
}
std::string AppInfo::processorType() {
    return info().processorType;
}
void AppInfo::setProcessorType(std::string value) {
    info().processorType = std::move(value);
}
std::string AppInfo::graphicsDeviceName() {
    return info().graphicsDeviceName;
}
void AppInfo::setGraphicsDeviceName(std::string value) {
    info().graphicsDeviceName = std::move(value);
}
std::string AppInfo::graphicsDeviceVersion() {
    return info().graphicsDeviceVersion;
}
void AppInfo::setGraphicsDeviceVersion(std::string value) {
    info().graphicsDeviceVersion = std::move(value);
}
int AppInfo::graphicsMemoryMB() {
    return info().graphicsMemoryMB;
}
void AppInfo::setGraphicsMemoryMB(int value) {
    info().graphicsMemoryMB = value;
}
int AppInfo::maxTextureSize() {
    return info().maxTextureSize;
}
void AppInfo::setMaxTextureSize(int value) {
    info().maxTextureSize = value;
}
int AppInfo::graphicsShaderLevel() {
    return info().graphicsShaderLevel;
}
void AppInfo::setGraphicsShaderLevel(int value) {
    info().graphicsShaderLevel = value;
}

// Replaces the whole record, so the version goes back to "0.0.0" and the graphics fields to empty
// or 0 until they are set again.
void AppInfo::reset() {
    info() = detect();
}

} // namespace engine
