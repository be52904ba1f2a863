#!/usr/bin/python3
"""Writes the reflected handles and builder operations of the match's records: records.py SCHEMA HEADER SOURCE.

It reads only as much of the schema language as the records use; flatc checks the same file.
"""
import pathlib
import re
import sys
from dataclasses import dataclass

SCALARS = {"int": "int", "float": "float", "bool": "bool"}
BUILDER = "const Ref<FlatBuffers::FlatBufferBuilder>& builder"
DECLARATION = re.compile(r"(?m)^((?:///.*\n)*)(enum|struct|table) (\w+)([^{]*)\{([^}]*)\}")
FIELD = re.compile(r"(\w+):(\[?)(\w+)\]?( \(required\))?;")


@dataclass
class Field:
    slot: int
    name: str
    type: str  # of a vector, the element's
    form: str  # "scalar", "enum", "string", "struct" or "table"
    is_vector: bool
    is_required: bool

    @property
    def cpp(self):
        return SCALARS.get(self.type, f"Entity::{self.type}")

    @property
    def is_number(self):
        return self.form in ("scalar", "enum")

    @property
    def is_offset(self):
        return self.is_vector or not self.is_number

    @property
    def parameter(self):
        name = self.name[0].lower() + self.name[1:]
        return name + "Offset" if self.is_offset else name

    @property
    def parameter_type(self):
        return "int" if self.is_offset else self.cpp

    def stored(self, value):
        return f"static_cast<int16_t>({value})" if self.form == "enum" else value


@dataclass
class Member:
    result: str
    name: str
    parameters: list  # a default may follow each, after " = "
    body: str
    role: str = "static"  # or "property", or "method"

    def declaration(self):
        prefix = {"static": "static ", "property": "PROPERTY ", "method": ""}[self.role]
        return f"    {prefix}{self.result} {self.name}({', '.join(self.parameters)}){self.qualifier()};"

    def definition(self, owner):
        parameters = ", ".join(parameter.split(" = ")[0] for parameter in self.parameters)
        return f"{self.result} {owner}::{self.name}({parameters}){self.qualifier()} {{ {self.body} }}"

    def qualifier(self):
        return "" if self.role == "static" else " const"


def read_fields(body, forms):
    return [
        Field(slot, name, kind, forms[kind], bool(bracket), bool(required))
        for slot, (name, bracket, kind, required) in enumerate(FIELD.findall(body))
    ]


def readers(field):
    function = {"string": "Text", "struct": "Struct", "table": "Table"}.get(field.form, "Scalar")
    if field.form == "string":
        yield Member("std::optional<std::string>", field.name, [], f"return view.Text({field.slot});", "property")
        yield Member("Bytes", f"Get{field.name}Bytes", [], f"return view.RawBytes({field.slot}, 1);", "method")
        return
    result = field.cpp if field.is_number else f"std::optional<{field.cpp}>"
    if not field.is_vector:
        yield Member(result, field.name, [], f"return view.{function}<{field.cpp}>({field.slot});", "property")
        return
    yield Member(result, field.name, ["int j"], f"return view.{function}<{field.cpp}>({field.slot}, j);", "method")
    yield Member("int", f"{field.name}Length", [], f"return view.Length({field.slot});", "property")
    if field.is_number:
        body = f"return view.RawBytes({field.slot}, sizeof({field.cpp}));"
        yield Member("Bytes", f"Get{field.name}Bytes", [], body, "method")


def adder(table, field):
    place = f'{{"{table}", {field.slot}}}'
    if not field.is_offset:
        call = f"AddField({place}, {field.stored(field.parameter)})"
    elif field.form == "struct" and not field.is_vector:
        call = f'AddStructField({place}, "{field.type}", {field.parameter})'
    else:
        kind = f"[{vector_element(field)}]" if field.is_vector else field.type
        call = f'AddOffsetField({place}, "{kind}", {field.parameter})'
    return Member("void", f"Add{field.name}", [BUILDER, f"{field.parameter_type} {field.parameter}"], f"builder->{call};")


def vector_element(field):
    return "short" if field.form == "enum" else field.type


def vector_builders(field):
    start = f"Start{field.name}Vector"
    size = "4" if field.form == "table" else f"sizeof({field.cpp})"
    body = f'builder->StartVector("{vector_element(field)}", {size}, numElems);'
    yield Member("void", start, [BUILDER, "int numElems"], body)
    if field.form != "struct":
        add = {"table": "AddOffset", "enum": "AddShort", "scalar": "AddInt"}[field.form]
        body = (
            f"{start}(builder, data.Length()); "
            f"for (int i = data.Length(); i-- > 0;) builder->{add}({field.stored('data[i]')}); "
            "return builder->EndVector();"
        )
        element = field.cpp if field.is_number else "int"
        yield Member("int", f"Create{field.name}Vector", [BUILDER, f"const Array<{element}>& data"], body)


def table_members(name, fields):
    own, buffer = f"Entity::{name}", "const FlatBuffers::ByteBuffer& bb"
    body = f'return {own}(RecordView::CheckedRoot(bb, "{name}", IsWellFormed<Wire::{name}>));'
    yield Member(own, f"GetRootAs{name}", [buffer], body)
    yield Member(own, f"GetRootAs{name}", [buffer, f"{own}& obj"], f"return obj = GetRootAs{name}(bb);")
    yield Member("FlatBuffers::ByteBuffer", "ByteBuffer", [], "return view.Buffer();", "property")
    for field in fields:
        yield from readers(field)

    yield Member("void", f"Start{name}", [BUILDER], f'builder->StartTable("{name}");')
    for field in fields:
        yield adder(name, field)
        if field.is_vector:
            yield from vector_builders(field)
    required = ", ".join(str(field.slot) for field in fields if field.is_required)
    yield Member("int", f"End{name}", [BUILDER], f'return builder->EndTable("{name}", {{{required}}});')
    if not any(field.form == "struct" for field in fields):
        parameters = [f"{field.parameter_type} {field.parameter} = {field.parameter_type}()" for field in fields]
        adds = " ".join(f"Add{field.name}(builder, {field.parameter});" for field in fields)
        yield Member("int", f"Create{name}", [BUILDER, *parameters], f"Start{name}(builder); {adds} return End{name}(builder);")


def struct_members(name, fields):
    """A struct holds only floats."""
    for field in fields:
        yield Member("float", field.name, [], f"return components[{field.slot}];", "property")
    body = f'return builder->CreateStruct("{name}", {{{", ".join(field.parameter for field in fields)}}});'
    yield Member("int", f"Create{name}", [BUILDER, *(f"float {field.parameter}" for field in fields)], body)


def class_text(form, name, fields):
    """The inside of the class, and the definitions of its members."""
    if form == "struct":
        members = list(struct_members(name, fields))
        constructors, state = [], f"std::array<float, {len(fields)}> components{{}}"
    else:
        members = list(table_members(name, fields))
        constructors = [f"    {name}() = default;", f"    HIDDEN explicit {name}(RecordView view) : view(std::move(view)) {{}}"]
        state = "RecordView view"
    lines = ["public:", *constructors, *(member.declaration() for member in members), "private:", f"    HIDDEN {state};"]
    return "\n".join(lines), [member.definition(name) for member in members]


def write(path, includes, parts):
    lines = ["// Written by tools/records.py.", *includes, "namespace qx::CoreGame::Entity {", *parts, "}", ""]
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines))


def main():
    schema, header, source = map(pathlib.Path, sys.argv[1:])
    declarations = DECLARATION.findall(schema.read_text())
    forms = {name: "scalar" for name in SCALARS} | {"string": "string"} | {d[2]: d[1] for d in declarations}
    types = [f"class {name};" for name, form in forms.items() if form == "table"]
    definitions = []
    for comment, form, name, attributes, body in declarations:
        markers = "REFLECT WRAPPED" if "wrapped" in attributes else "REFLECT"
        if form == "enum":
            types.append(f"{comment}enum class {markers} {name} : int16_t {{{body}}};")
        else:
            inside, own_definitions = class_text(form, name, read_fields(body, forms))
            types.append(f"{comment}class {markers} {name} {{\n{inside}\n}};")
            definitions += own_definitions
    folder = "match/host/records"
    write(header, ["#pragma once", f'#include "{folder}/flat_buffer_builder.h"', f'#include "{folder}/record_view.h"'], types)
    write(source, [f'#include "{header.name}"', f'#include "{folder}/wire.h"'], definitions)


main()
