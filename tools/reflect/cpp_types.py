"""Questions about C++ declarations and types, as libclang gives them."""
import re

from clang.cindex import CursorKind, TypeKind, conf

CLASSES = (CursorKind.CLASS_DECL, CursorKind.STRUCT_DECL)
SCALARS = {
    getattr(TypeKind, name)
    for name in "BOOL CHAR16 SCHAR UCHAR SHORT USHORT INT UINT LONG ULONG LONGLONG ULONGLONG FLOAT DOUBLE".split()
}
TEXT = "std::basic_string<char>"
TEXT_VIEWS = ("std::basic_string_view<char>", "const char *")
PLAIN = {TEXT, *TEXT_VIEWS, "qx::Value", "qx::Engine::Routine", "void *", "const qx::Type *"}
CONTAINERS = {"std::optional", "qx::List", "qx::Array", "qx::Dictionary", "qx::HashSet", "qx::ConcurrentQueue"}
DELEGATES = {"qx::Delegate", "qx::Event"}
REFERENCE_HOLDERS = {"qx::Ref", "qx::Value", "qx::Engine::Routine", "std::function"} | DELEGATES | CONTAINERS
REFERENCE_HOLDERS.remove("std::optional")
STANDARD_CONTAINERS = re.compile(r"std::(__\w+::)?(vector|deque|list|queue|stack|array|optional|pair|(unordered_)?(map|set))$")


def markers(cursor):
    if cursor.kind != CursorKind.FUNCTION_TEMPLATE and not conf.lib.clang_Cursor_hasAttrs(cursor):
        return []
    return [child.spelling for child in cursor.get_children() if child.kind == CursorKind.ANNOTATE_ATTR]


def marker_value(cursor, prefix):
    return next((marker[len(prefix) :] for marker in markers(cursor) if marker.startswith(prefix)), None)


def bare(cpp_type):
    """The canonical type without its reference."""
    cpp_type = cpp_type.get_canonical()
    is_reference = cpp_type.kind in (TypeKind.LVALUEREFERENCE, TypeKind.RVALUEREFERENCE)
    return cpp_type.get_pointee() if is_reference else cpp_type


def spell(cpp_type):
    """The type as C++ text, without reference and outermost const."""
    cpp_type = bare(cpp_type)
    if cpp_type.kind == TypeKind.POINTER:
        return cpp_type.spelling.removesuffix("const")
    return cpp_type.spelling.removeprefix("const ")


def template_name(cpp_type):
    return spell(cpp_type).split("<")[0]


def template_arguments(cpp_type):
    cpp_type = bare(cpp_type)
    arguments = (cpp_type.get_template_argument_type(i) for i in range(max(cpp_type.get_num_template_arguments(), 0)))
    return [argument for argument in arguments if argument.kind != TypeKind.INVALID]


def definition(cpp_type):
    """Where a class's members can be read: for an instance of a template, the template."""
    declaration = bare(cpp_type).get_declaration()
    template = conf.lib.clang_getSpecializedCursorTemplate(declaration)
    return (template or declaration).get_definition()


def ancestors(cursor):
    for child in cursor.get_children():
        if child.kind == CursorKind.CXX_BASE_SPECIFIER and (base := definition(child.type)) and base != cursor:
            yield base
            yield from ancestors(base)


def is_polymorphic(cursor):
    methods = (CursorKind.CXX_METHOD, CursorKind.DESTRUCTOR)
    return any(
        child.kind in methods and child.is_virtual_method()
        for owner in (*reversed(list(ancestors(cursor))), cursor)
        for child in owner.get_children()
    )


def is_reflected(cursor):
    found = markers(cursor)
    if cursor.kind == CursorKind.ENUM_DECL and cursor.semantic_parent.kind in CLASSES and "hidden" not in found:
        is_public = cursor.access_specifier.name == "PUBLIC"
        return "reflect" in found or (is_public and is_reflected(cursor.semantic_parent))
    return "reflect" in found


_exposable = {}


def is_exposable(cpp_type):
    """Whether a Value can hold the type."""
    text = spell(cpp_type)
    if text not in _exposable:
        _exposable[text] = text in PLAIN or "type-parameter" in text or _is_exposable(bare(cpp_type))
    return _exposable[text]


def _is_exposable(cpp_type):
    if cpp_type.kind not in (TypeKind.RECORD, TypeKind.ENUM):
        return cpp_type.kind in SCALARS
    name, arguments = template_name(cpp_type), template_arguments(cpp_type)
    if name in CONTAINERS:
        return all(is_exposable(argument) and spell(argument) not in TEXT_VIEWS for argument in arguments)
    if name in DELEGATES:
        result = arguments[0].get_result()
        return all(map(is_exposable, arguments[0].argument_types())) and (
            result.kind == TypeKind.VOID or is_exposable(result)
        )
    if name == "qx::Ref":
        # A class that is only forward-declared is checked when the program runs.
        target = definition(arguments[0])
        return target is None or is_reflected(target) or spell(arguments[0]) == "qx::Object"
    declared = definition(cpp_type)
    return declared is not None and is_reflected(declared) and not is_polymorphic(declared)


MAPPED = re.compile(r"std::(__\w+::)?((unordered_)?(set|map)|vector|deque|array)$|qx::RecordQueue$|qx::Weak$")


def is_mapped(cpp_type):
    """A container of the standard library, or a queue shaped like its sequences, of what a Value can hold: scripts
    see a copy of it as a collection of the registry (ScriptShape in generated.h). A weak reference reads as the
    object while it lives, and as none after. Only fields and values map."""
    cpp_type = bare(cpp_type)
    name = template_name(cpp_type)
    if cpp_type.kind != TypeKind.RECORD or not MAPPED.match(name):
        return False
    if name == "qx::Weak":
        target = definition(template_arguments(cpp_type)[0])
        return target is None or is_reflected(target)
    arguments = template_arguments(cpp_type)[: 2 if name.endswith("map") else 1]
    if name.endswith("vector") and arguments and template_name(arguments[0]) == "std::pair":
        # Entries in their order, as a dictionary.
        arguments = template_arguments(arguments[0])
    if not arguments or (name.endswith("vector") and spell(arguments[0]) == "bool"):
        return False
    return all(
        (is_exposable(argument) or is_mapped(argument)) and spell(argument) not in TEXT_VIEWS for argument in arguments
    )


def holds_references(cpp_type, seen=()):
    """Whether a field of the type can keep an object alive."""
    cpp_type = bare(cpp_type)
    if cpp_type.kind == TypeKind.CONSTANTARRAY:
        return holds_references(cpp_type.element_type, seen)
    name = template_name(cpp_type)
    if cpp_type.kind != TypeKind.RECORD or cpp_type.spelling in seen:
        return False
    if name in REFERENCE_HOLDERS:
        return True
    if STANDARD_CONTAINERS.match(name):
        inner = template_arguments(cpp_type)
    elif name.startswith("qx::") and name != "qx::Weak" and definition(cpp_type):
        inner = [member.type for member in cpp_type.get_fields()]
    else:
        return False
    return any(holds_references(member, (*seen, cpp_type.spelling)) for member in inner)
