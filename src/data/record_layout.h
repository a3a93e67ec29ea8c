// RecordLayout: a record's fields declared once, as data.
//
// A layout names a record type and the data file that holds it, its length and
// its fields. The `common` fields appear in every view of the record. When the
// same bytes are read in alternative ways (the charge record: one overlay per
// record type), the alternatives are `overlays`, and `chooseOverlay` tells from
// a record's bytes which one applies; every overlay together with the common
// fields covers bytes 1..length exactly once. `views` are further fields laid
// over bytes that other fields already cover (a whole embedded record, the
// range part of a work record); they take no part in the cover or the text form.
//
// A layout may lay out fewer bytes than the file's records hold (a program's
// shorter view of a shared file): `storedLength` is the record length of the
// file, `length` the bytes the fields lay out. Bytes beyond `length` are kept
// as they were read and written back unchanged.
//
// CheckLayout lists every fault of a layout (gaps, overlaps, duplicate names),
// for the layout test and the data tool's check.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_field.h"

namespace pb {

struct Overlay {
  std::string_view name;
  std::vector<Field> fields;
};

struct RecordLayout {
  std::string_view recordName;  // e.g. "ChargeRecord"
  std::string_view fileName;    // e.g. "PBMASTER"; "?" stands for the operator code
  int length = 0;               // bytes laid out by the fields
  int storedLength = 0;         // record length of the file (>= length)
  std::vector<Field> common = {};
  std::vector<Overlay> overlays = {};
  // Index into `overlays` for a record's bytes (the whole stored record).
  std::function<std::size_t(std::string_view record)> chooseOverlay = {};
  std::vector<Field> views = {};

  // The overlay that applies to a record, or nullptr when the layout has none.
  const Overlay* OverlayFor(std::string_view record) const;

  // The common fields and those of the record's overlay, in position order.
  std::vector<Field> FieldsFor(std::string_view record) const;

  // A common field, a view, or a field of the overlay that applies to `record`.
  std::optional<Field> FindField(std::string_view name, std::string_view record) const;
};

// A layout without overlays whose fields cover the record; storedLength 0 means
// the same as length.
RecordLayout PlainLayout(std::string_view recordName, std::string_view fileName, int length,
                         std::vector<Field> fields, int storedLength = 0);

// Adds `inner` to `outer` as an embedded record that starts `offset` bytes into
// it: its common fields, its overlays (chosen from the embedded bytes) and its
// views, every one shifted by `offset`. `outer` must have no overlays yet.
void EmbedLayout(RecordLayout& outer, const RecordLayout& inner, int offset);

// Every fault of the layout, one text each; empty when the layout is sound.
std::vector<std::string> CheckLayout(const RecordLayout& layout);

}  // namespace pb
