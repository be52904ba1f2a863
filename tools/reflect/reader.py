"""Finds the marked declarations of a translation unit, and turns them into the model."""
import re

from clang.cindex import AccessSpecifier, AvailabilityKind, CursorKind, TypeKind

import cpp_types
from cpp_types import markers, spell
from model import Field, Method, Parameter, Type

BINARY_OPERATORS = {
    "+": "Addition",
    "-": "Subtraction",
    "*": "Multiply",
    "/": "Division",
    "%": "Modulus",
    "==": "Equality",
    "!=": "Inequality",
    "<": "LessThan",
    "<=": "LessThanOrEqual",
    ">": "GreaterThan",
    ">=": "GreaterThanOrEqual",
    "&": "BitwiseAnd",
    "|": "BitwiseOr",
}
UNARY_OPERATORS = {"-": "UnaryNegation", "~": "OnesComplement"}
TYPE_FLAGS = {"wrapped": "Wrapped", "patched": "Patchable", "serialized": "Serialized", "menu-hidden": "MenuHidden"}
ACCESSOR = re.compile(r"(get|set)_Item$|(add|remove|op)_")
OPERATOR = re.compile(r"operator\b")


def is_public(cursor):
    return cursor.access_specifier not in (AccessSpecifier.PRIVATE, AccessSpecifier.PROTECTED)


def parameter_cursors(function):
    # The parameters of a delegate in the return type are children too; they stand before the function's name.
    # Everything that one macro declares has the same place.
    return [child for child in function.get_children()
            if child.kind == CursorKind.PARM_DECL and child.extent.start.offset >= function.location.offset]


def read_parameter(cursor):
    flags = []
    canonical = cursor.type.get_canonical()
    if canonical.kind == TypeKind.LVALUEREFERENCE and not canonical.get_pointee().is_const_qualified():
        flags.append("Out" if "out" in markers(cursor) else "ByReference")
    if any(child.kind.is_expression() for child in cursor.get_children()):
        flags.append("Optional")
    if "variadic" in markers(cursor):
        flags.append("Variadic")
    return Parameter(cursor.spelling, spell(cursor.type), flags)


def substitute(text, arguments):
    return re.sub(r"type-parameter-0-(\d+)", lambda match: arguments[int(match[1])], text)


def script_name(cursor):
    """The path below qx. A nested class belongs to its outer class also when it is defined outside of it."""
    if named := cpp_types.marker_value(cursor, "named:"):
        return named
    outer = cursor.semantic_parent
    if outer.semantic_parent.kind == CursorKind.TRANSLATION_UNIT:
        return cursor.spelling
    return script_name(outer) + ("." if outer.kind == CursorKind.NAMESPACE else "+") + cursor.spelling


class Reader:
    def __init__(self, public_only):
        self.public_only = public_only
        self.types = []
        self.errors = []

    def read(self, unit, headers):
        for child in unit.get_children():
            if child.kind == CursorKind.NAMESPACE and child.spelling == "qx" and child.location.file.name in headers:
                self.read_scope(child, False)

    def read_scope(self, scope, is_in_reflected_class):
        for child in scope.get_children():
            if child.kind == CursorKind.NAMESPACE:
                self.read_scope(child, False)
            elif child.kind in cpp_types.CLASSES and child.is_definition():
                is_reflected = cpp_types.is_reflected(child)
                if is_reflected:
                    self.types.append(ClassReader(self, child, self.describe("class", child)).read())
                self.read_scope(child, is_reflected)
            elif child.kind == CursorKind.ENUM_DECL and child.is_definition() and cpp_types.is_reflected(child):
                self.read_enum(child)
            elif child.kind == CursorKind.TYPE_ALIAS_DECL:
                self.read_alias(child, is_in_reflected_class)

    def describe(self, kind, cursor):
        flags = [TYPE_FLAGS[marker] for marker in markers(cursor) if marker in TYPE_FLAGS]
        flags += [] if is_public(cursor) else ["NonPublic"]
        return Type(kind, cursor.location.file.name, spell(cursor.type), script_name(cursor), flags)

    def read_enum(self, cursor):
        enum = self.describe("enum", cursor)
        enum.enumerators = [c.spelling for c in cursor.get_children() if c.kind == CursorKind.ENUM_CONSTANT_DECL]
        self.types.append(enum)

    def read_alias(self, cursor, is_in_reflected_class):
        is_wanted = "reflect" in markers(cursor) or (is_in_reflected_class and is_public(cursor))
        if is_wanted and cpp_types.template_name(cursor.type) == "qx::Delegate" and cpp_types.is_exposable(cursor.type):
            self.types.append(self.describe("alias", cursor))


class ClassReader:
    def __init__(self, reader, cursor, described):
        self.reader = reader
        self.cursor = cursor
        self.type = described
        self.children = list(cursor.get_children())
        self.ancestors = list(cpp_types.ancestors(cursor))
        self.receiver = f"Self<{described.cpp_name}>(self)."
        self.scope = f"::{described.cpp_name}::"
        self.inherited = self.inherited_markers()
        self.properties = {
            child.spelling
            for child in self.children
            if child.kind == CursorKind.CXX_METHOD and "property" in self.markers_of(child)
        }

    def read(self):
        is_object = any(ancestor.spelling == "Object" for ancestor in self.ancestors)
        for child in self.children:
            if child.kind == CursorKind.FIELD_DECL and is_object and self.is_droppable(child):
                self.type.reference_fields.append(child.spelling)
            if child.kind == CursorKind.FRIEND_DECL:
                for friend in child.get_children():
                    if friend.kind == CursorKind.FUNCTION_DECL and "hidden" not in markers(friend):
                        self.read_operator(friend, [])
            elif child.kind in self.READERS and self.is_wanted(child):
                self.READERS[child.kind](self, child)
        self.read_hidden_overloads()
        if not self.ancestors and not any(map(self.needs_instance, self.children)):
            self.type.kind = "static"
        elif is_object and self.has_implicit_constructor():
            # New() consults the slot of a constructor that the compiler writes.
            call = f"Construct<{self.type.cpp_name}>()"
            flags = ["Constructor", *self.slot_flags(None)]
            self.type.methods.append(Method(".ctor", self.type.cpp_name, [], flags, call))
        return self.type

    def inherited_markers(self):
        """An override is a property, or hidden, when the method that it overrides is."""
        return {
            (member.spelling, len(parameter_cursors(member))): [m for m in markers(member) if m != "serialized"]
            for ancestor in self.ancestors
            for member in ancestor.get_children()
            if member.kind == CursorKind.CXX_METHOD and member.is_virtual_method() and markers(member)
        }

    def markers_of(self, member):
        if member.kind != CursorKind.CXX_METHOD or not member.is_virtual_method():
            return markers(member)
        return markers(member) + self.inherited.get((member.spelling, len(parameter_cursors(member))), [])

    def is_wanted(self, member):
        found = self.markers_of(member)
        is_visible = is_public(member) or not self.reader.public_only or "serialized" in found
        return is_visible and "hidden" not in found and member.availability != AvailabilityKind.NOT_AVAILABLE

    @staticmethod
    def is_droppable(member):
        is_fixed = member.type.is_const_qualified() or member.type.kind == TypeKind.LVALUEREFERENCE
        return not is_fixed and cpp_types.holds_references(member.type)

    @staticmethod
    def needs_instance(member):
        if member.kind == CursorKind.CXX_METHOD:
            return not member.is_static_method()
        is_deleted = member.kind == CursorKind.CONSTRUCTOR and member.availability == AvailabilityKind.NOT_AVAILABLE
        return member.kind in (CursorKind.FIELD_DECL, CursorKind.CONSTRUCTOR, CursorKind.DESTRUCTOR) and not is_deleted

    def has_implicit_constructor(self):
        def constructors(owner):
            return [child for child in owner.get_children() if child.kind == CursorKind.CONSTRUCTOR]

        def takes_no_arguments(constructor):
            return all("Optional" in read_parameter(p).flags for p in parameter_cursors(constructor))

        nearest = next(filter(None, map(constructors, self.ancestors)))
        is_declared = constructors(self.cursor)
        return not is_declared and not self.cursor.is_abstract_record() and any(map(takes_no_arguments, nearest))

    def check(self, member, used_types, refused=()):
        """Whether scripts can be given all the types. If not, a public member is an error."""
        for used in used_types:
            if used.kind != TypeKind.VOID and (not cpp_types.is_exposable(used) or spell(used) in refused):
                if is_public(member) or "serialized" in markers(member):
                    self.reader.errors.append(
                        f"{member.location.file.name}:{member.location.line}: error: {member.spelling} cannot be "
                        f"reflected, because of {used.spelling}; change that, or mark the member HIDDEN"
                    )
                return False
        return True

    def check_function(self, function):
        parameters = [parameter.type for parameter in parameter_cursors(function)]
        return self.check(function, [function.result_type]) and self.check(function, parameters, ["const char *"])

    def flags_of(self, member, is_static):
        found = markers(member)
        conditions = {
            "Static": is_static,
            "NonPublic": not is_public(member),
            "Extension": "extension" in found,
            "Serialized": "serialized" in found,
        }
        return [flag for flag, holds in conditions.items() if holds]

    def slot_flags(self, function):
        """A defaulted constructor, which has no body for its PATCHABLE line, has none; an implicit one (None) has."""
        is_bodyless = function is not None and function.is_default_method()
        return ["HasPatchSlot"] if "Patchable" in self.type.flags and not is_bodyless else []

    def add_function(self, function, name, result, flags, call, leading=()):
        if self.check_function(function):
            parameters = [*leading, *map(read_parameter, parameter_cursors(function))]
            self.type.methods.append(Method(name, result, parameters, flags, call))

    def read_constructor(self, cursor):
        if not (cursor.is_copy_constructor() or cursor.is_move_constructor() or self.cursor.is_abstract_record()):
            flags = [*self.flags_of(cursor, False), "Constructor", *self.slot_flags(cursor)]
            self.add_function(cursor, ".ctor", self.type.cpp_name, flags, f"Construct<{self.type.cpp_name}>({{args}})")

    def read_method(self, cursor):
        name = cursor.spelling
        if "value" in markers(cursor):
            self.read_value(cursor)
            return
        if OPERATOR.match(name):
            self.read_operator(cursor, [Parameter("value", self.type.cpp_name, [])])
            return
        count = len(parameter_cursors(cursor))
        is_setter_shaped = count == 1 and cursor.result_type.kind == TypeKind.VOID
        if "property" in self.markers_of(cursor):
            name = "get_" + name
        elif name in self.properties and is_setter_shaped:
            name = "set_" + name
        elif is_setter_shaped and cursor.is_virtual_method() and self.is_inherited_property(name):
            return
        flags = self.flags_of(cursor, cursor.is_static_method()) + self.slot_flags(cursor)
        flags += ["Special"] if name != cursor.spelling or ACCESSOR.match(name) else []
        call = f"{self.scope if cursor.is_static_method() else self.receiver}{cursor.spelling}({{args}})"
        self.add_function(cursor, name, spell(cursor.result_type), flags, call)
        if "HasPatchSlot" in flags and cursor.is_virtual_method():
            self.add_base_proxy(cursor, name)

    def read_value(self, cursor):
        """A static function without parameters that scripts read as the static value it gives."""
        if not cursor.is_static_method() or parameter_cursors(cursor):
            location = cursor.location
            self.reader.errors.append(
                f"{location.file.name}:{location.line}: error: {cursor.spelling} is marked VALUE, which needs a static "
                "function without parameters"
            )
            return
        is_mapped = cpp_types.is_mapped(cursor.result_type)
        if is_mapped or self.check(cursor, [cursor.result_type]):
            name = cpp_types.marker_value(cursor, "named:") or cursor.spelling
            flags = [*self.flags_of(cursor, True), "Computed"]
            access = f"{self.scope}{cursor.spelling}()"
            self.type.fields.append(Field(name, spell(cursor.result_type), flags, access, True, False, is_mapped))

    def read_hidden_overloads(self):
        """A method hides the overloads of its name that the bases declare, in C++ only: scripts see those that
        the class does not override as its own, as C# shows them."""
        def signature(method):
            return method.spelling, tuple(spell(p.type) for p in parameter_cursors(method)), method.is_static_method()

        own = [child for child in self.children if child.kind == CursorKind.CXX_METHOD]
        names = {method.spelling for method in own if is_public(method) and not self.is_accessor(method, self.cursor)}
        seen = set(map(signature, own))
        for ancestor in self.ancestors:
            if ancestor.kind not in cpp_types.CLASSES or not cpp_types.is_reflected(ancestor):
                continue
            for member in ancestor.get_children():
                if member.kind != CursorKind.CXX_METHOD or member.spelling not in names or signature(member) in seen:
                    continue
                seen.add(signature(member))
                found = markers(member)
                is_shown = is_public(member) and "hidden" not in found and "value" not in found
                if not is_shown or self.is_accessor(member, ancestor) or member.availability == AvailabilityKind.NOT_AVAILABLE:
                    continue
                base = spell(ancestor.type)
                if member.is_static_method():
                    call = f"::{base}::{member.spelling}({{args}})"
                else:
                    call = f"static_cast<{base}&>(Self<{self.type.cpp_name}>(self)).{member.spelling}({{args}})"
                flags = [*self.flags_of(member, member.is_static_method()), "Inherited"]
                self.add_function(member, member.spelling, spell(member.result_type), flags, call)

    @staticmethod
    def is_accessor(method, owner):
        """Properties, operators and the accessors of indexers and events are not overloads that scripts call."""
        name = method.spelling
        if OPERATOR.match(name) or ACCESSOR.match(name) or "property" in markers(method):
            return True
        return any(m.spelling == name and "property" in markers(m) for m in owner.get_children())

    def add_base_proxy(self, cursor, name):
        """Lets the patch of an override call the method that it overrides."""
        members = (member for ancestor in self.ancestors for member in ancestor.get_children())
        same = (m for m in members if m.kind == CursorKind.CXX_METHOD and m.displayname == cursor.displayname)
        base = next(same, None)
        if base and not base.is_pure_virtual_method() and base.access_specifier != AccessSpecifier.PRIVATE:
            if base.semantic_parent.kind in cpp_types.CLASSES:
                call = f"{self.receiver}::{spell(base.semantic_parent.type)}::{cursor.spelling}({{args}})"
                self.add_function(cursor, "<>vesperBaseProxy_" + name, spell(cursor.result_type), ["NonPublic"], call)

    def is_inherited_property(self, name):
        members = (member for ancestor in self.ancestors for member in ancestor.get_children())
        return any(member.spelling == name and "property" in markers(member) for member in members)

    def read_operator(self, cursor, leading):
        symbol = cursor.spelling.removeprefix("operator")
        is_binary = len(leading) + len(parameter_cursors(cursor)) == 2
        name = (BINARY_OPERATORS if is_binary else UNARY_OPERATORS).get(symbol)
        if name and is_public(cursor):
            call = f"({{0}} {symbol} {{1}})" if is_binary else f"({symbol}{{0}})"
            self.add_operator(cursor, name, call, leading)

    def read_conversion(self, cursor):
        name = "Explicit" if cursor.is_explicit_method() else "Implicit"
        leading = [Parameter("value", self.type.cpp_name, [])]
        self.add_operator(cursor, name, f"static_cast<{spell(cursor.result_type)}>({{0}})", leading)

    def add_operator(self, cursor, name, call, leading):
        # Objects are not operands; a class of objects declares static methods such as op_Addition instead.
        if not cpp_types.is_polymorphic(self.cursor):
            self.add_function(cursor, "op_" + name, spell(cursor.result_type), ["Static", "Special"], call, leading)

    def read_template(self, cursor):
        instances = cpp_types.marker_value(cursor, "instances:")
        if not instances or not self.check_function(cursor):
            return
        closings = [[name.strip() for name in instance.split(",")] for instance in instances.split(";")]
        opening = [f"qx::GenericParameter<{position}>" for position in range(len(closings[0]))]
        flags = self.flags_of(cursor, cursor.is_static_method())
        target = self.scope if cursor.is_static_method() else self.receiver
        for arguments in [opening, *closings]:
            parameters = list(map(read_parameter, parameter_cursors(cursor)))
            for parameter in parameters:
                parameter.type = substitute(parameter.type, arguments)
            method = Method(cursor.spelling, substitute(spell(cursor.result_type), arguments), parameters, flags, None)
            method.generic_arguments = arguments
            if arguments is not opening:
                method.flags = [*flags, "Instantiation"]
                method.call = f"{target}{cursor.spelling}<{', '.join(arguments)}>({{args}})"
            self.type.methods.append(method)

    def read_field(self, cursor):
        is_static = cursor.kind == CursorKind.VAR_DECL
        is_atomic = cpp_types.template_name(cursor.type) in ("std::atomic", "qx::Locked")
        held = cpp_types.template_arguments(cursor.type)[0] if is_atomic else cursor.type
        is_read_only = cursor.type.get_canonical().is_const_qualified()
        is_mapped = not is_atomic and cpp_types.is_mapped(held)
        if not is_mapped and not self.check(cursor, [held], () if is_read_only else cpp_types.TEXT_VIEWS):
            return
        access = (self.scope if is_static else self.receiver) + cursor.spelling
        flags = self.flags_of(cursor, is_static)
        if cpp_types.template_name(held) != "qx::Event":
            # A field whose script name is a C++ keyword carries that name in NAMED.
            name = cpp_types.marker_value(cursor, "named:") or cursor.spelling
            self.type.fields.append(Field(name, spell(held), flags, access, is_read_only, is_atomic, is_mapped))
            return
        handler = [Parameter("handler", spell(held).replace("qx::Event", "qx::Delegate", 1), [])]
        for prefix, symbol in (("add_", "+="), ("remove_", "-=")):
            call = f"{access} {symbol} {{0}}"
            self.type.methods.append(Method(prefix + cursor.spelling, "void", handler, [*flags, "Special"], call))

    READERS = {
        CursorKind.CONSTRUCTOR: read_constructor,
        CursorKind.CXX_METHOD: read_method,
        CursorKind.CONVERSION_FUNCTION: read_conversion,
        CursorKind.FUNCTION_TEMPLATE: read_template,
        CursorKind.FIELD_DECL: read_field,
        CursorKind.VAR_DECL: read_field,
    }
