#pragma once

// The markers that tools/reflect reads from the headers. None of them changes the compiled code.
#ifdef QX_READING_MARKERS
#define QX_MARKER(text) [[clang::annotate(text)]]
#else
#define QX_MARKER(text)
#endif

/// Puts a class, structure, interface, enumeration or delegate alias in the type registry:
/// `class REFLECT Team`, `enum class REFLECT Side`, `using Handler REFLECT = Delegate<void()>`.
/// The public enumerations and delegate aliases inside a reflected class need no marker.
#define REFLECT QX_MARKER("reflect")

/// After REFLECT: menu scripts call this type by the overload rules and error texts of a wrapped class.
#define WRAPPED QX_MARKER("wrapped")

/// After REFLECT: every method and constructor has a patch slot, and starts with a PATCHABLE line (patch.h).
#define PATCHED QX_MARKER("patched")

/// After REFLECT: the menu scripts cannot name the class. The scene loader, cloning and the host find it as any other.
#define MENU_HIDDEN QX_MARKER("menu-hidden")

/// After REFLECT: the script path, for the few types whose C++ path cannot be it. On a field: its script name,
/// where that is a C++ keyword; on a VALUE, the value's name.
#define NAMED(path) QX_MARKER("named:" path)

/// On a getter. The overload of the same name that takes one argument is the setter.
#define PROPERTY QX_MARKER("property")

/// On a static function without parameters: scripts read a static value of the class, named as the function or by
/// NAMED, where C++ wants a function to give it (an object built on first use, or one that changes). The function
/// itself stays out of the registry.
#define VALUE QX_MARKER("value")

/// Keeps a member out of the registry.
#define HIDDEN QX_MARKER("hidden")

/// Content files set, and cloning copies, public fields and whatever carries this marker: a non-public field, or
/// a property with a setter. On a plain class it means that instances are data, loaded and copied member by member.
#define SERIALIZED QX_MARKER("serialized")

/// On a static method: scripts may also call it as a method of its first argument.
#define EXTENSION QX_MARKER("extension")

/// On a reference parameter that is only written. An unmarked reference parameter is read and written.
#define OUT QX_MARKER("out")

/// On a last parameter of type Array<T>: it takes all remaining arguments.
#define VARIADIC QX_MARKER("variadic")

/// On a method template: the instantiations to register, such as `INSTANCES("int, float; bool, Vector3")`
/// for two instantiations of two type parameters. Method templates without it stay out of the registry.
#define INSTANCES(list) QX_MARKER("instances:" list)
