/*
 * Finds a cursor's hot spot by scanning a small fixed table for its id.
 */
#include "resources/cursor_table.h"

#include <array>

#include "resources/ids.h"

const CURSORDEF* FindCursorResource(UINT nId) {
  // Static, so the pointer to a row stays valid after the function returns.
  static constexpr std::array kCursors = std::to_array<CURSORDEF>({
      {IDC_CURSOR_FORBIDDEN, {16, 15}},
      {IDC_CURSOR_DELETE, {16, 13}},
      {IDC_CURSOR_LINK_FROM, {16, 16}},
      {IDC_CURSOR_LINK_TO, {16, 16}},
      {IDC_CURSOR_COPY, {4, 7}},
      {IDC_CURSOR_PROBE, {5, 26}},
  });
  for (const CURSORDEF& cursor : kCursors) {
    if (cursor.nId == nId) return &cursor;
  }
  return nullptr;
}
