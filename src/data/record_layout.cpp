// Overlay choice, embedding and the consistency check of record layouts.
#include "data/record_layout.h"

#include <algorithm>
#include <set>

namespace pb {

// Finds the fields that apply to a given record, builds and embeds layouts, and checks them.
// FieldsFor and FindField both rely on OverlayFor, which asks the layout's chooseOverlay rule.
// EmbedLayout wraps the inner rule so that it still sees only its own part of the larger record.
// CheckLayout joins the common fields with one overlay at a time, because that is how a record is
// read, and gathers problem texts instead of stopping at the first.
const Overlay* RecordLayout::OverlayFor(std::string_view record) const {
  if (overlays.empty()) return nullptr;
  std::size_t index = chooseOverlay ? chooseOverlay(record) : 0;
  // An index past the end means the last overlay: with three overlays, 7 becomes 2. The empty
  // check above keeps size() - 1 from wrapping round.
  if (index >= overlays.size()) index = overlays.size() - 1;
  return &overlays[index];
}

std::vector<Field> RecordLayout::FieldsFor(std::string_view record) const {
  std::vector<Field> fields = common;
  if (const Overlay* overlay = OverlayFor(record)) {
    fields.insert(fields.end(), overlay->fields.begin(), overlay->fields.end());
  }
  // Overlay fields were appended after the common ones and may belong between them. The stable
  // sort keeps a common field first when positions are equal.
  std::stable_sort(fields.begin(), fields.end(),
                   [](const Field& a, const Field& b) { return a.position < b.position; });
  return fields;
}

std::optional<Field> RecordLayout::FindField(std::string_view name, std::string_view record) const {
  // The first match wins in the order common, views, overlay. The overlay comes last, so the
  // choosing rule runs only when the name was not found before.
  for (const Field& f : common) {
    if (f.name == name) return f;
  }
  for (const Field& f : views) {
    if (f.name == name) return f;
  }
  if (const Overlay* overlay = OverlayFor(record)) {
    for (const Field& f : overlay->fields) {
      if (f.name == name) return f;
    }
  }
  return std::nullopt;
}

namespace {

// The copies share the name text of the originals, since names are string_views; that text must
// outlive both.
std::vector<Field> ShiftAll(const std::vector<Field>& fields, int offset) {
  std::vector<Field> shifted;
  shifted.reserve(fields.size());
  for (const Field& f : fields) shifted.push_back(f.Shifted(offset));
  return shifted;
}

std::string Describe(const Field& f) {
  return std::string(f.name) + " (" + std::to_string(f.position) + ", " + std::to_string(f.width) +
         ")";
}

// Checks that `fields` cover bytes 1..length once each; `what` names the view.
void CheckCover(std::vector<Field> fields, int length, const std::string& what,
                std::vector<std::string>& problems) {
  std::stable_sort(fields.begin(), fields.end(),
                   [](const Field& a, const Field& b) { return a.position < b.position; });
  // The lowest position not yet covered. For fields (1, 5), (4, 4), (10, 2) and length 12 it goes
  // 1, 6, 8, 12: the second field overlaps, positions 8-9 are a gap, and the end at 11 is reported
  // too.
  int next = 1;
  for (const Field& f : fields) {
    if (f.position < next) {
      problems.push_back(what + ": " + Describe(f) + " overlaps the field before it");
    } else if (f.position > next) {
      problems.push_back(what + ": gap at positions " + std::to_string(next) + "-" +
                         std::to_string(f.position - 1) + " before " + Describe(f));
    }
    // The maximum matters when a field lies inside an earlier one: stepping back would report a
    // gap that is not there.
    next = std::max(next, f.last() + 1);
  }
  // Also catches an empty field list, which ends at 0.
  if (next - 1 != length) {
    problems.push_back(what + ": fields end at " + std::to_string(next - 1) +
                       ", record length is " + std::to_string(length));
  }
}

void CheckNames(const std::vector<Field>& fields, const std::string& what,
                std::vector<std::string>& problems) {
  std::set<std::string_view> seen;
  for (const Field& f : fields) {
    if (f.name.empty()) problems.push_back(what + ": a field has no name");
    // insert reports false for a name already present, so each repeat after the first gives one
    // problem.
    if (!seen.insert(f.name).second) {
      problems.push_back(what + ": field name " + std::string(f.name) + " used twice");
    }
  }
}

void CheckField(const Field& f, int length, const std::string& what,
                std::vector<std::string>& problems) {
  // Width 0 is a fault in a layout, although Record::Require lets such a field through.
  if (f.position < 1 || f.width < 1 || f.last() > length) {
    problems.push_back(what + ": " + Describe(f) + " lies outside the record");
  }
  // These tests do not exclude each other; one field can be reported for its place and for its
  // binary width.
  if (f.kind == FieldKind::kBinaryDouble && f.width != 8) {
    problems.push_back(what + ": " + Describe(f) + " is a binary double of width other than 8");
  }
  if (f.kind == FieldKind::kBinaryInt16 && f.width != 2) {
    problems.push_back(what + ": " + Describe(f) + " is a binary integer of width other than 2");
  }
}

}  // namespace

RecordLayout PlainLayout(std::string_view recordName, std::string_view fileName, int length,
                         std::vector<Field> fields, int storedLength) {
  RecordLayout layout;
  layout.recordName = recordName;
  layout.fileName = fileName;
  layout.length = length;
  layout.storedLength = storedLength == 0 ? length : storedLength;
  layout.common = std::move(fields);
  return layout;
}

void EmbedLayout(RecordLayout& outer, const RecordLayout& inner, int offset) {
  std::vector<Field> common = ShiftAll(inner.common, offset);
  outer.common.insert(outer.common.end(), common.begin(), common.end());
  // Overlays are appended in the inner order so that the index from the inner rule still fits. If
  // outer already had two, the inner index 0 would pick one of those instead.
  for (const Overlay& overlay : inner.overlays) {
    outer.overlays.push_back(Overlay{overlay.name, ShiftAll(overlay.fields, offset)});
  }
  if (inner.chooseOverlay) {
    const int length = inner.length;
    // The rule and the length are captured by value, so the outer layout does not depend on inner
    // staying alive.
    outer.chooseOverlay = [choose = inner.chooseOverlay, offset,
                           length](std::string_view record) -> std::size_t {
      // substr throws when the start lies past the end, so a record too short to reach the offset
      // gives an empty image. With offset 10 and length 40, a 100-byte record passes on its bytes
      // 10 to 49, counted from 0.
      std::string_view image =
          record.size() > static_cast<std::size_t>(offset) ? record.substr(offset) : "";
      return choose(image.substr(0, length));
    };
  }
  std::vector<Field> views = ShiftAll(inner.views, offset);
  outer.views.insert(outer.views.end(), views.begin(), views.end());
}

std::vector<std::string> CheckLayout(const RecordLayout& layout) {
  std::vector<std::string> problems;
  const std::string name = std::string(layout.recordName) + " of " + std::string(layout.fileName);
  if (layout.length < 1) problems.push_back(name + ": no record length");
  if (layout.storedLength < layout.length) {
    problems.push_back(name + ": stored length " + std::to_string(layout.storedLength) +
                       " is below the laid-out length " + std::to_string(layout.length));
  }
  // A single overlay needs no rule, because OverlayFor then takes index 0.
  if (layout.overlays.size() > 1 && !layout.chooseOverlay) {
    problems.push_back(name + ": several overlays but no rule to choose one");
  }
  for (const Field& f : layout.common) CheckField(f, layout.length, name, problems);
  for (const Field& f : layout.views) CheckField(f, layout.length, name + " views", problems);

  // Views are left out of the cover, where they would count as overlaps, but join the name check
  // because FindField looks them up by name as well.
  auto check_view = [&](const std::vector<Field>& fields, const std::string& what) {
    CheckCover(fields, layout.length, what, problems);
    std::vector<Field> named = fields;
    named.insert(named.end(), layout.views.begin(), layout.views.end());
    CheckNames(named, what, problems);
  };
  // With overlays present the common fields alone would show gaps, so they are checked for cover
  // only together with each overlay.
  if (layout.overlays.empty()) {
    check_view(layout.common, name);
  }
  for (const Overlay& overlay : layout.overlays) {
    const std::string what = name + ", overlay " + std::string(overlay.name);
    for (const Field& f : overlay.fields) CheckField(f, layout.length, what, problems);
    // A fresh copy for each overlay lets two overlays use the same field name without a report.
    std::vector<Field> fields = layout.common;
    fields.insert(fields.end(), overlay.fields.begin(), overlay.fields.end());
    check_view(fields, what);
  }
  return problems;
}

}  // namespace pb
