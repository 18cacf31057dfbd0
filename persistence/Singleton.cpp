/*
 * Holds the parts of the service base that do not depend on the service type: switching the three
 * process-wide flags together, and building the names and log lines that the templates use.
 */
#include "persistence/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace hearts {

void SingletonBase::MarkQuitting() {
    quitting_ = true;
    quittingLocal_ = true;
    persistent_ = true;
}

void SingletonBase::ResetStaticState() {
    quitting_ = false;
    quittingLocal_ = false;
    persistent_ = false;
}

std::string SingletonBase::Prefix(const std::string& typeName) {
    return "[Singleton<" + typeName + ">] ";
}

std::string SingletonBase::DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer frees it with std::free. On
    // failure it returns null with a nonzero status, and the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void SingletonBase::LogQuitting(const std::string& typeName) {
    engine::Log::warning(Prefix(typeName) +
                         "Instance will not be returned because the application is quitting.");
}

void SingletonBase::LogDuplicates(const std::string& typeName, std::size_t count) {
    engine::Log::warning(
        Prefix(typeName) + "There should never be more than one Singleton of type " + typeName +
        " in the scene, but " + std::to_string(count) +
        " were found. The first instance found will be used, and all others will be destroyed.");
}

} // namespace hearts
