// Whether this is a development or a production build, and the platform
// build numbers. Values are those of the shipped asset; it has no saved copy.
#pragma once

#include <string>

#include "game/framework/SingletonAsset.h"

namespace Orvik {

class BuildSettings : public Utilities::SingletonAsset<BuildSettings> {
    ENG_TYPE_NAMED(BuildSettings, eng::Asset, "Orvik.BuildSettings")

    enum class RuntimeEnvironment : int32_t { Development = 0, Production = 1 };

    RuntimeEnvironment runtimeEnvironment = RuntimeEnvironment::Development;
    std::string androidBundleVersionCode;
    std::string iosBuildNumber;

    template <class V>
    void Visit(V& v) {
        SingletonAsset::Visit(v);
        v("runtimeEnvironment", runtimeEnvironment);
        v("androidBundleVersionCode", androidBundleVersionCode);
        v("iosBuildNumber", iosBuildNumber);
    }
};

ENG_ENUM(BuildSettings::RuntimeEnvironment, Development, Production)

}  // namespace Orvik
