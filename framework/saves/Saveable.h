#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/saves/ISaveable.h"
#include "framework/saves/SaveRecord.h"
#include "framework/saves/SaveablesRegistry.h"

namespace Orvane::Saves {

namespace Detail {

// Registers on Construct, unregisters when destroyed.
class Registration {
public:
    Registration() = default;
    Registration(const Registration&) {}
    Registration& operator=(const Registration&) { return *this; }
    ~Registration();

    template <class T>
    void Register(std::shared_ptr<ISaveablesRegistry> registry, ISaveable<>& saveable);

private:
    std::shared_ptr<ISaveablesRegistry> registry_;
    ISaveable<>* saveable_ = nullptr;
    std::string id_;
};

}  // namespace Detail

// A saveable with a separate record type T (a SaveRecord<T>). A derived class that has
// its own Construct calls this one from it.
template <class T>
class SaveableComponent : public ISaveable<T> {
public:
    void Construct(std::shared_ptr<ISaveablesRegistry> registry) { registration_.template Register<T>(std::move(registry), *this); }

    void PrepareInitial() final { this->Deserialize(PrepareInitialSave()); }

protected:
    virtual T PrepareInitialSave() const { return T{}; }

private:
    Detail::Registration registration_;
};

// A saveable that is its own record: T derives from SelfSaveableComponent<T>, lists its
// saved members in Visit, is default-constructible and copyable (services it needs come
// through Construct). Saving copies it; loading copies the visited members back, so
// members Visit leaves out keep their values.
template <class T>
class SelfSaveableComponent : public SaveRecord<T>, public ISaveable<T> {
public:
    void Construct(std::shared_ptr<ISaveablesRegistry> registry) { registration_.template Register<T>(std::move(registry), *this); }

    // Constructed values are the first-run state.
    void PrepareInitial() override {}
    T Serialize() const final { return static_cast<const T&>(*this); }
    void Deserialize(const T& record) override;

private:
    Detail::Registration registration_;
};

namespace Detail {

struct FieldAddresses {
    std::vector<const void*> fields;
    template <class U>
    void operator()(std::string_view, U& field) {
        fields.push_back(&field);
    }
};

struct FieldAssigner {
    const std::vector<const void*>& fields;
    std::size_t next = 0;
    template <class U>
    void operator()(std::string_view, U& field) {
        field = *static_cast<const U*>(fields[next++]);
    }
};

}  // namespace Detail

template <class T>
void SelfSaveableComponent<T>::Deserialize(const T& record) {
    // The same Visit lists the same members in the same order on both objects.
    Detail::FieldAddresses from;
    const_cast<T&>(record).Visit(from);
    Detail::FieldAssigner to{from.fields};
    static_cast<T&>(*this).Visit(to);
}

namespace Detail {

template <class T>
void Registration::Register(std::shared_ptr<ISaveablesRegistry> registry, ISaveable<>& saveable) {
    if (registry_) registry_->Unregister(*saveable_, id_);
    registry_ = std::move(registry);
    saveable_ = &saveable;
    id_ = saveable.SaveId();
    registry_->template Register<T>(saveable);
}

inline Registration::~Registration() {
    // The saveable is half destroyed here: only its address and id are used.
    if (registry_) registry_->Unregister(*saveable_, id_);
}

}  // namespace Detail

}  // namespace Orvane::Saves
