"""What the reader finds and the writer spells out. Types are C++ text without const or reference."""
from dataclasses import dataclass, field


@dataclass
class Parameter:
    name: str
    type: str
    flags: list

    @property
    def is_written_back(self):
        return "ByReference" in self.flags or "Out" in self.flags


@dataclass
class Method:
    name: str
    result: str  # "void" for none
    parameters: list
    flags: list
    # The C++ expression that makes the call: "{0}" is the first argument and "{args}" all of them.
    # None for an open generic method.
    call: str
    generic_arguments: list = field(default_factory=list)


@dataclass
class Field:
    name: str
    type: str
    flags: list
    access: str
    is_read_only: bool
    is_atomic: bool
    # Kept by C++ in a standard container, and shown to scripts as a copy in a collection.
    is_mapped: bool = False


@dataclass
class Type:
    kind: str  # "class", "static", "enum" or "alias"
    header: str
    cpp_name: str
    script_name: str
    flags: list = field(default_factory=list)
    methods: list = field(default_factory=list)
    fields: list = field(default_factory=list)
    enumerators: list = field(default_factory=list)
    reference_fields: list = field(default_factory=list)
