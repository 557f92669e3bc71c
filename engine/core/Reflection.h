// Run-time type information of engine objects: a registry by type name with
// factories (scenes and templates create components from it), reflected field
// read/write through each class's `Visit`, and named operations (the targets
// of named delayed calls and of event listeners joined in scene data).
//
// A reflected class declares, inside its body:
//     ENG_TYPE(Monster, Entity)
//     template <class V> void Visit(V& v) { Entity::Visit(v); v("level", level); }
//     static void Operations(eng::OpTable<Monster>& ops) { ops("Respawn", &Monster::Respawn); }
// and, when copies must share state that has no field form (a mesh built in code):
//     void CopyStateFrom(const MeshFilter& original);
// and, when it makes state from its fields once they are read from data:
//     void OnFieldsRead();
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace eng {

class Object;
struct SerialContext;
using Json = nlohmann::json;

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    const std::type_info* cppType = nullptr;
    std::function<Object*()> create;  // null for abstract types
    std::function<void(Object*, const Json&, SerialContext&)> readFields;
    std::function<void(Object*, Json&, SerialContext&)> writeFields;
    // Copies what a class holds beyond its fields (meshes set in code) from an
    // original to its copy; set when the class has `void CopyStateFrom(const T&)`.
    std::function<void(const Object*, Object*)> copyState;

    struct Operation {
        std::string name;
        std::type_index signature;  // typeid(void(Args...))
        std::any call;              // std::function<void(Object*, Args...)>
    };
    std::vector<Operation> operations;

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t != nullptr; t = t->base)
            if (t == &other) return true;
        return false;
    }
    // The name without its namespace ("Orvik.Ads.MaxMediation" gives "MaxMediation").
    std::string ShortName() const {
        auto dot = name.rfind('.');
        return dot == std::string::npos ? name : name.substr(dot + 1);
    }

    // Finds an operation by name and signature on this type or a base.
    template <class... Args>
    const std::function<void(Object*, Args...)>* FindOperation(std::string_view opName) const {
        for (const TypeInfo* t = this; t != nullptr; t = t->base)
            for (const Operation& op : t->operations)
                if (op.name == opName && op.signature == std::type_index(typeid(void(Args...))))
                    return std::any_cast<std::function<void(Object*, Args...)>>(&op.call);
        return nullptr;
    }
    bool HasOperationNamed(std::string_view opName) const;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static void Add(TypeInfo* info);
    template <class T>
    static TypeInfo& Define(const char* name, const TypeInfo* base);
};

template <class T>
class OpTable {
public:
    explicit OpTable(TypeInfo& info) : info(info) {}
    template <class... A>
    void operator()(const char* name, void (T::*method)(A...)) {
        std::function<void(Object*, A...)> fn = [method](Object* o, A... args) {
            (static_cast<T*>(o)->*method)(std::forward<A>(args)...);
        };
        info.operations.push_back({name, std::type_index(typeid(void(A...))), std::any(std::move(fn))});
    }

private:
    TypeInfo& info;
};

}  // namespace eng

#define ENG_TYPE_NAMED(Class, BaseClass, NameText)                                  \
public:                                                                             \
    using Super = BaseClass;                                                        \
    static ::eng::TypeInfo& StaticType() {                                          \
        static ::eng::TypeInfo& info =                                              \
            ::eng::TypeRegistry::Define<Class>(NameText, &BaseClass::StaticType()); \
        return info;                                                                \
    }                                                                               \
    const ::eng::TypeInfo& Type() const override {                                  \
        return StaticType();                                                        \
    }                                                                               \
    std::string TypeName() const override {                                         \
        return StaticType().name;                                                   \
    }                                                                               \
                                                                                    \
private:                                                                            \
    inline static const bool engTypeRegistered_ = (StaticType(), true);             \
                                                                                    \
public:

#define ENG_TYPE(Class, BaseClass) ENG_TYPE_NAMED(Class, BaseClass, #Class)
