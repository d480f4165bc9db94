/*
 * Fixed numbers for symbol kinds and contact directions; renumbering a kind would make files
 * already saved read as another kind.
 */
#pragma once

// Symbol kind codes as stored in files.
enum SymbolKind : int {
  KIND_NOT = 1,
  KIND_AND = 2,
  KIND_XOR = 3,
  KIND_OR = 4,
  KIND_NAND = 5,
  KIND_NOR = 6,
  KIND_DATA = 7,
  KIND_PULSE = 8,
  KIND_ENCODER4 = 9,
  KIND_DECODER4 = 10,
  KIND_ENCODER8 = 11,
  KIND_MACRO = 12,
  KIND_CNCT = 13,
  KIND_TEXT = 14,
};

enum ContactType : int { CONTACT_INPUT = 1, CONTACT_OUTPUT = 2 };
