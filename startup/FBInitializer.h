#pragma once
// The social SDK service: initialises the SDK (or, when it already is, only signals app activation)
// and reports initialised from the SDK's completion callback. Every resume from a pause runs the same
// steps again, so the SDK hears of each activation. Kept for the whole process. Main thread only.

#include "persistence/Singleton.h"
#include "startup/IEssentialService.h"

#include <string>

namespace hearts {

class FBInitializer : public Singleton<FBInitializer>, public IEssentialService {
public:
    bool IsInitialized() const override { return isInitialized_; }
    int Priority() const override { return 3; }
    std::string Name() const override { return "Facebook"; }
    void Init() override;
    // Frame by frame only while the client has answers to deliver.
    engine::FrameWake NextFrameWake() const override;

protected:
    void OnAwake() override;
    void Update() override;

private:
    bool isInitialized_ = false;
};

} // namespace hearts
