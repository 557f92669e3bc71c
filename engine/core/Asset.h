// Settings and definition assets: objects outside every scene, loaded from
// JSON resources. Loading runs Awake, then OnEnable.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace eng {

class Asset : public Object {
public:
    static TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }
    std::string TypeName() const override { return Type().name; }
    template <class V>
    void Visit(V&) {}

    const std::string& ResourcePath() const { return resourcePath; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class Runtime;
    std::string resourcePath;
};

}  // namespace eng
