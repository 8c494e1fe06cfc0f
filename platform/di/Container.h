#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/PlayerLoop.h"
#include "platform/di/Installer.h"
#include "platform/di/Kernel.h"
#include "platform/di/TypeName.h"

namespace Engine::Di {

class Container;

// Misuse of a container: a missing or ambiguous binding, a cycle, a binding without a source.
class DiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The constructor dependencies of a type, in parameter order:
//     using Inject = Deps<IFoo, All<IBar>, Named<IBaz, "remote">, Optional<IQux>, Container>;
// gives the constructor shared_ptr<IFoo>, vector<shared_ptr<IBar>>, the keyed IBaz,
// a possibly null IQux and the container itself (Container&).
template <class... Ts>
struct Deps {};

// Every binding of T in the container and its ancestors.
template <class T>
struct All {};

// A binding identifier usable as a template argument: Named<IFoo, "local">.
template <std::size_t N>
struct Id {
    char text[N]{};
    constexpr Id(const char (&s)[N]) { std::copy_n(s, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

// The binding of T under an identifier; converts to std::shared_ptr<T>.
template <class T, Id Key>
struct Named : std::shared_ptr<T> {
    static Named From(Container& c);
};

// T when bound, else null.
template <class T>
struct Optional : std::shared_ptr<T> {
    static Optional From(Container& c);
};

namespace detail {

enum class Lifetime { Transient, Single };

struct Binding {
    std::vector<std::type_index> contracts;
    std::string id;
    std::string name;  // what it creates, for messages
    // Makes the concrete object (null when the binding has no source yet).
    std::function<std::shared_ptr<void>(Container&)> create;
    // Views the concrete object as one of the contracts.
    std::shared_ptr<void> (*cast)(const std::shared_ptr<void>&, std::type_index) = nullptr;
    Lifetime lifetime = Lifetime::Transient;
    bool nonLazy = false;
    bool rootDone = false;
    bool creating = false;
    std::shared_ptr<void> instance;

    bool Has(std::type_index t) const {
        return std::find(contracts.begin(), contracts.end(), t) != contracts.end();
    }
};

template <class Impl, class... Cs>
std::shared_ptr<void> CastTo(const std::shared_ptr<void>& object, std::type_index contract) {
    auto typed = std::static_pointer_cast<Impl>(object);
    std::shared_ptr<void> out;
    ((contract == std::type_index(typeid(Cs)) ? (void)(out = std::static_pointer_cast<Cs>(typed)) : void()), ...);
    return out;
}

template <class T>
concept Constructible = requires { typename T::Inject; } || std::is_default_constructible_v<T>;

}  // namespace detail

// The fluent binding of one or more contracts to one source:
//     c.Bind<IFoo, IBar>().To<Foo>().AsSingle().NonLazy();
// A binding is registered at Bind(); each call refines it. Lifetime is transient
// unless AsSingle is called (FromInstance is always single).
template <class... Cs>
class Binder {
public:
    Binder(Container& container, std::shared_ptr<detail::Binding> binding)
        : container_(&container), binding_(std::move(binding)) {}

    Binder& WithId(std::string id) {
        binding_->id = std::move(id);
        return *this;
    }

    // Created by the container, constructor dependencies from Impl::Inject,
    // then its Construct method (if any) called with injected arguments.
    template <class Impl>
    Binder& To();

    // This object; no injection.
    template <class U>
    Binder& FromInstance(std::shared_ptr<U> object) {
        CheckConvertible<U>();
        if (!object) throw DiError("FromInstance given a null " + TypeName<U>());
        binding_->name = TypeName<U>();
        binding_->create = [object](Container&) { return std::shared_ptr<void>(object); };
        binding_->cast = &detail::CastTo<U, Cs...>;
        binding_->lifetime = detail::Lifetime::Single;
        return *this;
    }

    // A non-owning view of an object that outlives the container (engine objects).
    template <class U>
    Binder& FromInstance(U& object) {
        return FromInstance(std::shared_ptr<U>(std::shared_ptr<U>(), &object));
    }

    // Made by a function of the owning container: [](Container& c) { return std::make_shared<X>(...); }.
    // This is the hook for generic sources such as settings loaded from a folder.
    template <class F>
    Binder& FromMethod(F method) {
        using Ptr = std::invoke_result_t<F&, Container&>;
        using U = typename Ptr::element_type;
        CheckConvertible<U>();
        binding_->name = TypeName<U>();
        binding_->create = [method = std::move(method)](Container& c) mutable {
            return std::shared_ptr<void>(std::shared_ptr<U>(method(c)));
        };
        binding_->cast = &detail::CastTo<U, Cs...>;
        return *this;
    }

    // Resolved from another container (a child exporting its object into its parent).
    template <class U>
    Binder& FromResolve(Container& source, std::string id = {});

    Binder& AsSingle() {
        binding_->lifetime = detail::Lifetime::Single;
        return *this;
    }
    Binder& AsTransient() {
        binding_->lifetime = detail::Lifetime::Transient;
        return *this;
    }
    // Created by ResolveRoots, in binding order.
    Binder& NonLazy() {
        binding_->nonLazy = true;
        return *this;
    }

private:
    template <class U>
    static constexpr void CheckConvertible() {
        static_assert((std::is_convertible_v<U*, Cs*> && ...), "the source does not implement every contract");
    }

    Container* container_;
    std::shared_ptr<detail::Binding> binding_;
};

namespace detail {

template <class T>
concept HasContracts = requires { typename T::Contracts; };

template <class Tuple, class T, bool Add>
struct AppendIf {
    using type = Tuple;
};
template <class... Ts, class T>
struct AppendIf<std::tuple<Ts...>, T, true> {
    using type = std::conditional_t<(std::is_same_v<Ts, T> || ...), std::tuple<Ts...>, std::tuple<Ts..., T>>;
};

template <class Impl, class Tuple, class Role>
using AddRole = typename AppendIf<Tuple, Role, std::is_base_of_v<Role, Impl>>::type;

template <class Impl>
struct Declared {
    using type = std::tuple<>;
};
template <HasContracts Impl>
struct Declared<Impl> {
    using type = typename Impl::Contracts;
};

// Impl::Contracts plus the kernel roles it implements.
template <class Impl>
using InterfacesOf =
    AddRole<Impl,
            AddRole<Impl,
                    AddRole<Impl, AddRole<Impl, typename Declared<Impl>::type, IInitializable>, ITickable>,
                    ILateTickable>,
            IDisposable>;

template <class Tuple>
struct BinderFor;
template <class... Ts>
struct BinderFor<std::tuple<Ts...>> {
    using type = Binder<Ts...>;
};

}  // namespace detail

// Keeps a container's kernel ticking on a player loop (Update and LateUpdate at
// LoopOrder::Tickables) while the handle lives.
struct KernelLoopHandle {
    PlayerLoop::Handle tick;
    PlayerLoop::Handle lateTick;
};

// A dependency-injection container. Children see their ancestors' bindings; a
// child's binding hides an ancestor's. Each container has a kernel: its
// IInitializable, ITickable, ILateTickable and IDisposable bindings, run in
// binding order, the container before its children, children in creation order.
//
// Scene templates: the template code calls Inject(component) for every component
// it builds; Inject calls the component's Construct method with resolved arguments.
class Container : public Object {
    struct ChildKey {};

public:
    explicit Container(std::string name);
    Container(std::string name, Container& parent, ChildKey);
    ~Container() override;

    const std::string& Name() const { return name_; }
    Container* Parent() const { return parent_; }
    // A child owned by this container, alive as long as it is.
    Container& CreateChild(std::string name);

    // --- Bindings
    template <class... Cs>
    Binder<Cs...> Bind();
    // One instance per container under every contract (Impl itself when none are given).
    template <class Impl, class... Cs>
    auto BindSingle();
    // Impl under `Impl::Contracts` (a std::tuple) and the kernel roles it implements.
    template <class Impl>
    auto BindInterfacesTo();
    template <class Impl>
    auto BindInterfacesAndSelfTo();

    template <class I>
    void Install();
    void Install(Installer& installer) { installer.InstallBindings(*this); }

    // --- Resolving
    template <class T>
    std::shared_ptr<T> Resolve(std::string_view id = {});
    template <class T>
    std::shared_ptr<T> TryResolve(std::string_view id = {});
    // Every binding of T here and in the ancestors (own ones first); may be empty.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll(std::string_view id = {});
    template <class T>
    bool HasBinding(std::string_view id = {}) const;

    // A new T, not bound, with its dependencies injected.
    template <class T>
    std::shared_ptr<T> Instantiate();
    // Calls obj.Construct(...) with resolved arguments; nothing for a type without one.
    template <class T>
    void Inject(T& object);

    // Creates the eager (NonLazy) bindings not made yet, in binding order, then runs
    // and drops the after-resolve hooks, then does the same in each child.
    void ResolveRoots();
    // Runs once, at the next ResolveRoots, after this container's eager bindings.
    void OnAfterResolveRoots(std::function<void()> hook) { afterResolve_.push_back(std::move(hook)); }

    // --- Kernel
    // Initializes this container (once) and then each child not initialized yet.
    void Initialize();
    // A failing tickable is logged and the others still run.
    void Tick();
    void LateTick();
    // Children first (latest first), then own disposables in reverse binding order.
    // Runs once; the destructor calls it.
    void Dispose();
    [[nodiscard]] KernelLoopHandle RunKernelOn(PlayerLoop& loop);

private:
    using BindingPtr = std::shared_ptr<detail::Binding>;

    std::shared_ptr<detail::Binding> AddBinding(std::vector<std::type_index> contracts, std::string name);
    // The binding of a contract nearest to this container, or null.
    std::pair<Container*, BindingPtr> Find(std::type_index contract, std::string_view id,
                                           const std::string& typeName) const;
    std::vector<BindingPtr> Local(std::type_index contract, std::string_view id, bool anyId) const;
    std::shared_ptr<void> Get(detail::Binding& binding, std::type_index contract);
    [[noreturn]] void ThrowMissing(const std::string& typeName, std::string_view id) const;
    Container& Root();

    template <class Role>
    std::vector<std::shared_ptr<Role>> LocalRoles();

    std::string name_;
    Container* parent_ = nullptr;
    std::unordered_map<std::type_index, std::vector<BindingPtr>> byContract_;
    std::vector<BindingPtr> order_;
    std::vector<std::function<void()>> afterResolve_;
    std::vector<const detail::Binding*> creating_;  // used on the root only

    bool initialized_ = false;
    bool disposed_ = false;
    std::vector<std::shared_ptr<ITickable>> tickables_;
    std::vector<std::shared_ptr<ILateTickable>> lateTickables_;
    std::vector<std::shared_ptr<IDisposable>> disposables_;
    // Spare storage for the copies that Tick and LateTick walk.
    struct Walks {
        std::shared_ptr<std::vector<std::shared_ptr<ITickable>>> tickables;
        std::shared_ptr<std::vector<std::shared_ptr<ILateTickable>>> lateTickables;
        std::shared_ptr<std::vector<std::shared_ptr<Container>>> children;
        std::shared_ptr<std::vector<std::shared_ptr<Container>>> lateChildren;
    } walks_;

    // Last, so that children go before the bindings they may depend on.
    std::vector<std::shared_ptr<Container>> children_;
};

// ---------------------------------------------------------------------------

namespace detail {

template <class T>
concept Marker = requires(Container& c) { T::From(c); };

// Constructor dependency D.
template <class D>
struct DepArg {
    static std::shared_ptr<D> Get(Container& c) { return c.Resolve<D>(); }
};
template <class T>
struct DepArg<All<T>> {
    static std::vector<std::shared_ptr<T>> Get(Container& c) { return c.ResolveAll<T>(); }
};
template <>
struct DepArg<Container> {
    static Container& Get(Container& c) { return c; }
};
template <Marker D>
struct DepArg<D> {
    static D Get(Container& c) { return D::From(c); }
};

// Parameter P of a Construct method.
template <class P>
struct ParamArg {
    static_assert(sizeof(P) == 0, "Construct parameters are shared_ptr<T>, vector<shared_ptr<T>>, Named, Optional or Container&");
};
template <class T>
struct ParamArg<std::shared_ptr<T>> : DepArg<T> {};
template <class T>
struct ParamArg<std::vector<std::shared_ptr<T>>> : DepArg<All<T>> {};
template <>
struct ParamArg<Container> : DepArg<Container> {};
template <Marker P>
struct ParamArg<P> : DepArg<P> {};

template <class T, class... D>
std::shared_ptr<T> Make(Container& c, Deps<D...>) {
    // Braced initialisation resolves the dependencies left to right.
    std::tuple<decltype(DepArg<D>::Get(c))...> args{DepArg<D>::Get(c)...};
    return std::apply([](auto&&... a) { return std::make_shared<T>(std::forward<decltype(a)>(a)...); },
                      std::move(args));
}

template <class T, class C, class... A>
void CallConstruct(Container& c, T& object, void (C::*method)(A...)) {
    std::tuple<decltype(ParamArg<std::remove_cvref_t<A>>::Get(c))...> args{
        ParamArg<std::remove_cvref_t<A>>::Get(c)...};
    std::apply([&](auto&&... a) { (object.*method)(std::forward<decltype(a)>(a)...); }, std::move(args));
}

template <class T>
concept HasConstruct = requires { &T::Construct; };

}  // namespace detail

template <class T, Id Key>
Named<T, Key> Named<T, Key>::From(Container& c) {
    return Named{c.Resolve<T>(Key.View())};
}

template <class T>
Optional<T> Optional<T>::From(Container& c) {
    return Optional{c.TryResolve<T>()};
}

template <class... Cs>
template <class Impl>
Binder<Cs...>& Binder<Cs...>::To() {
    static_assert(!std::is_abstract_v<Impl>, "To<Impl>() needs a concrete type");
    static_assert(detail::Constructible<Impl>,
                  "give the type `using Inject = Deps<...>;` or a default constructor");
    CheckConvertible<Impl>();
    binding_->name = TypeName<Impl>();
    binding_->create = [](Container& c) { return std::shared_ptr<void>(c.Instantiate<Impl>()); };
    binding_->cast = &detail::CastTo<Impl, Cs...>;
    return *this;
}

template <class... Cs>
template <class U>
Binder<Cs...>& Binder<Cs...>::FromResolve(Container& source, std::string id) {
    return FromMethod([&source, id](Container&) { return source.Resolve<U>(id); });
}

template <class... Cs>
Binder<Cs...> Container::Bind() {
    static_assert(sizeof...(Cs) > 0, "Bind needs at least one contract");
    Binder<Cs...> binder(*this, AddBinding({std::type_index(typeid(Cs))...},
                                           TypeName<std::tuple_element_t<0, std::tuple<Cs...>>>()));
    if constexpr (sizeof...(Cs) == 1) {
        using Self = std::tuple_element_t<0, std::tuple<Cs...>>;
        if constexpr (!std::is_abstract_v<Self> && detail::Constructible<Self>) binder.template To<Self>();
    }
    return binder;
}

template <class Impl, class... Cs>
auto Container::BindSingle() {
    if constexpr (sizeof...(Cs) == 0) {
        auto binder = Bind<Impl>();
        binder.template To<Impl>().AsSingle();
        return binder;
    } else {
        auto binder = Bind<Cs...>();
        binder.template To<Impl>().AsSingle();
        return binder;
    }
}

template <class Impl>
auto Container::BindInterfacesTo() {
    using Contracts = detail::InterfacesOf<Impl>;
    static_assert(std::tuple_size_v<Contracts> > 0,
                  "declare `using Contracts = std::tuple<...>;` in the bound type");
    return [this]<class... Ts>(std::tuple<Ts...>*) {
        auto binder = Bind<Ts...>();
        binder.template To<Impl>();
        return binder;
    }(static_cast<Contracts*>(nullptr));
}

template <class Impl>
auto Container::BindInterfacesAndSelfTo() {
    using Contracts = typename detail::AppendIf<detail::InterfacesOf<Impl>, Impl, true>::type;
    return [this]<class... Ts>(std::tuple<Ts...>*) {
        auto binder = Bind<Ts...>();
        binder.template To<Impl>();
        return binder;
    }(static_cast<Contracts*>(nullptr));
}

template <class I>
void Container::Install() {
    static_assert(std::is_base_of_v<Installer, I>, "Install<I> needs an Installer");
    auto installer = Instantiate<I>();
    installer->InstallBindings(*this);
}

template <class T>
std::shared_ptr<T> Container::TryResolve(std::string_view id) {
    const std::type_index contract(typeid(T));
    auto [owner, binding] = Find(contract, id, TypeName<T>());
    if (!binding) return nullptr;
    return std::static_pointer_cast<T>(owner->Get(*binding, contract));
}

template <class T>
std::shared_ptr<T> Container::Resolve(std::string_view id) {
    if (auto found = TryResolve<T>(id)) return found;
    ThrowMissing(TypeName<T>(), id);
}

template <class T>
std::vector<std::shared_ptr<T>> Container::ResolveAll(std::string_view id) {
    const std::type_index contract(typeid(T));
    std::vector<std::shared_ptr<T>> all;
    for (Container* c = this; c; c = c->parent_) {
        for (auto& binding : c->Local(contract, id, false))
            all.push_back(std::static_pointer_cast<T>(c->Get(*binding, contract)));
    }
    return all;
}

template <class T>
bool Container::HasBinding(std::string_view id) const {
    for (const Container* c = this; c; c = c->parent_)
        if (!c->Local(std::type_index(typeid(T)), id, false).empty()) return true;
    return false;
}

template <class T>
std::shared_ptr<T> Container::Instantiate() {
    std::shared_ptr<T> object;
    if constexpr (requires { typename T::Inject; }) {
        object = detail::Make<T>(*this, typename T::Inject{});
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "give the type `using Inject = Deps<...>;` or a default constructor");
        object = std::make_shared<T>();
    }
    Inject(*object);
    return object;
}

template <class T>
void Container::Inject(T& object) {
    if constexpr (detail::HasConstruct<T>) detail::CallConstruct(*this, object, &T::Construct);
}

template <class Role>
std::vector<std::shared_ptr<Role>> Container::LocalRoles() {
    const std::type_index contract(typeid(Role));
    std::vector<std::shared_ptr<Role>> roles;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        BindingPtr binding = order_[i];
        if (binding->Has(contract)) roles.push_back(std::static_pointer_cast<Role>(Get(*binding, contract)));
    }
    return roles;
}

}  // namespace Engine::Di
