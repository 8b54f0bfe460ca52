/*
 * Turns label markup into plain text and a list of spans that hold byte ranges of it. One pass
 * from left to right copies the text up to each '<' and asks ReadTag whether a tag starts there;
 * the tag then opens a span, closes one, or stays in the text. Open spans are tracked by index, so
 * tags may close in another order than they opened and spans may overlap.
 */
#include "host/render/RichText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace host::render {
namespace {

constexpr size_t MaxLinkId = 256;

// Folds ASCII capitals of `s` alone, so `prefix` has to be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

struct Tag {
  RichSpan::Kind kind;
  bool closing = false;
  size_t length = 0;  // of the tag in the markup
  Color color;
  std::string link;
};

// Strips one matching pair of quotes; a lone or mismatched quote stays part of the value.
std::string_view Unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// The tag at the start of `s` (which begins with '<'), if it is one of ours.
std::optional<Tag> ReadTag(std::string_view s) {
  const size_t close = s.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view body = s.substr(1, close - 1);
  // A second '<' means the first was a stray: in "a < b <b>x</b>" the first stays text and the
  // next gets its own try.
  if (body.find('<') != std::string_view::npos) return std::nullopt;
  Tag tag;
  tag.length = close + 1;
  struct Plain {
    std::string_view name;
    RichSpan::Kind kind;
    bool closing;
  };
  static constexpr std::array<Plain, 6> Plains{{{"b", RichSpan::Kind::Bold, false},
                                                {"/b", RichSpan::Kind::Bold, true},
                                                {"i", RichSpan::Kind::Italic, false},
                                                {"/i", RichSpan::Kind::Italic, true},
                                                {"/color", RichSpan::Kind::Color, true},
                                                {"/link", RichSpan::Kind::Link, true}}};
  for (const auto& p : Plains) {
    // Equal sizes turn the prefix test into a whole-name match, so "bold" is not taken for "b".
    if (body.size() == p.name.size() && StartsWithNoCase(body, p.name)) {
      tag.kind = p.kind;
      tag.closing = p.closing;
      return tag;
    }
  }
  if (StartsWithNoCase(body, "color=")) {
    auto color = Color::ParseHex(Unquoted(body.substr(6)));
    if (!color) return std::nullopt;
    tag.kind = RichSpan::Kind::Color;
    tag.color = *color;
    return tag;
  }
  if (StartsWithNoCase(body, "link=")) {
    const std::string_view id = Unquoted(body.substr(5));
    if (id.empty() || id.size() > MaxLinkId || id.find('\n') != std::string_view::npos) return std::nullopt;
    tag.kind = RichSpan::Kind::Link;
    tag.link = std::string(id);
    return tag;
  }
  return std::nullopt;
}

}  // namespace

RichText ParseRichText(std::string_view markup) {
  RichText out;
  out.plain.reserve(markup.size());
  std::vector<size_t> open;  // indices into out.spans still open, innermost last
  size_t i = 0;
  while (i < markup.size()) {
    const size_t lt = markup.find('<', i);
    out.plain.append(markup.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i));
    if (lt == std::string_view::npos) break;
    std::optional<Tag> tag = ReadTag(markup.substr(lt));
    if (tag && tag->closing) {
      // Closes the innermost open span of its kind; with none open it is just text.
      auto it = std::find_if(open.rbegin(), open.rend(), [&](size_t s) { return out.spans[s].kind == tag->kind; });
      if (it == open.rend()) {
        // Without a tag, the code below keeps the '<' and resumes right after it, so the rest is
        // copied as text.
        tag.reset();
      } else {
        // "<b>a<i>b</b>c</i>" gives "abc" with bold over bytes 0 to 2 and italic over 1 to 3, ends
        // exclusive.
        out.spans[*it].end = out.plain.size();
        // base() of a reverse iterator points one past its element, hence the step before
        // converting.
        open.erase(std::next(it).base());
      }
    } else if (tag) {
      open.push_back(out.spans.size());
      out.spans.push_back({tag->kind, out.plain.size(), out.plain.size(), tag->color, std::move(tag->link)});
    }
    if (!tag) {
      out.plain.push_back('<');
      i = lt + 1;
    } else {
      i = lt + tag->length;
    }
  }
  for (size_t s : open) out.spans[s].end = out.plain.size();
  // Empty spans go last, because erasing earlier would shift the indices kept in `open`.
  std::erase_if(out.spans, [](const RichSpan& s) { return s.end <= s.begin; });
  return out;
}

}  // namespace host::render
