#pragma once
// Device and app information for diagnostics (support mail, logs). Values are detected on first use
// (uname, sysconf, /proc/cpuinfo); the app sets the version, the window backend the graphics fields,
// and tests may set anything. reset() forgets every value set and detects again. Main thread only.

#include <string>

namespace engine {

class AppInfo {
public:
    // The app's version text; "0.0.0" until the app sets it.
    static std::string version();
    static void setVersion(std::string value);

    // The platform the build targets: "Linux", "Windows", "macOS", "WebAssembly" or "Unknown".
    static std::string platformName();
    static void setPlatformName(std::string value);

    // "Desktop" on a computer.
    static std::string deviceModel();
    static void setDeviceModel(std::string value);
    static std::string deviceType();
    static void setDeviceType(std::string value);

    // The operating system as uname reports it: system name, release and machine, e.g.
    // "Linux 6.1.0-13-amd64 x86_64".
    static std::string operatingSystem();
    static void setOperatingSystem(std::string value);

    static int systemMemoryMB();
    static void setSystemMemoryMB(int value);
    static int processorCount();
    static void setProcessorCount(int value);
    // The CPU's model name, else the machine name from uname.
    static std::string processorType();
    static void setProcessorType(std::string value);

    // Filled in by the renderer; empty / 0 until then.
    static std::string graphicsDeviceName();
    static void setGraphicsDeviceName(std::string value);
    static std::string graphicsDeviceVersion();
    static void setGraphicsDeviceVersion(std::string value);
    static int graphicsMemoryMB();
    static void setGraphicsMemoryMB(int value);
    static int maxTextureSize();
    static void setMaxTextureSize(int value);
    static int graphicsShaderLevel();
    static void setGraphicsShaderLevel(int value);

    static void reset();
};

} // namespace engine
