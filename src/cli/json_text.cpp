/*
 * Turns a JSON tree into indented text and carries single-precision numbers through it unchanged.
 * WriteJson starts Write, which recurses through objects and arrays, sends fractions to
 * WriteNumber and leaves the other scalars to the library's dump. ShortestDecimal and ToSingle are
 * opposites that both go by way of decimal text.
 */
#include "json_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace zelta::cli {

namespace {

void WriteNumber(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  const std::string text(buf, end);
  out += text;
  // to_chars gives "5" for 5.0, which would read back as an integer; "1e+20" already has its
  // exponent.
  if (text.find_first_of(".eE") == std::string::npos) out += ".0";
}

bool HasObject(const Json& array) {
  for (const Json& e : array)
    if (e.is_object()) return true;
  return false;
}

void Write(const Json& j, int indent, std::string& out) {
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  switch (j.type()) {
    case Json::value_t::object: {
      if (j.empty()) {
        out += "{}";
        return;
      }
      out += "{\n";
      bool first = true;
      for (const auto& [key, value] : j.items()) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        // Dumping the key as a JSON string quotes and escapes it, and the replace handler keeps
        // invalid UTF-8 from throwing.
        out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ": ";
        Write(value, indent + 2, out);
      }
      out += '\n';
      out.append(static_cast<std::size_t>(indent), ' ');
      out += '}';
      return;
    }
    case Json::value_t::array: {
      if (j.empty()) {
        out += "[]";
        return;
      }
      // Only direct elements count, so [[1, 2], [3]] also stays on one line.
      if (!HasObject(j)) {
        out += '[';
        for (std::size_t i = 0; i < j.size(); ++i) {
          if (i > 0) out += ", ";
          Write(j[i], indent, out);
        }
        out += ']';
        return;
      }
      out += "[\n";
      for (std::size_t i = 0; i < j.size(); ++i) {
        if (i > 0) out += ",\n";
        out += inner;
        Write(j[i], indent + 2, out);
      }
      out += '\n';
      out.append(static_cast<std::size_t>(indent), ' ');
      out += ']';
      return;
    }
    case Json::value_t::number_float:
      WriteNumber(j.get<double>(), out);
      return;
    case Json::value_t::binary:
    case Json::value_t::discarded:
      out += "null";
      return;
    default:  // null, booleans, integers and strings
      out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
  }
}

}  // namespace

double ShortestDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char buf[64];
  // The float overload matters: 0.1f gives "0.1" and so the double 0.1, while plain widening would
  // give 0.10000000149011612.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

float ToSingle(double value) {
  if (!std::isfinite(value)) return static_cast<float>(value);
  // Rounding the decimal straight to single precision; going through the double could round
  // twice.
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  float f = 0;
  // For a value beyond float's range, such as 1e300, from_chars reports an error and leaves f at
  // 0, so the cast supplies the result instead.
  if (std::from_chars(buf, end, f).ec != std::errc()) return static_cast<float>(value);
  return f;
}

std::string WriteJson(const Json& json) {
  std::string out;
  Write(json, 0, out);
  out += '\n';
  return out;
}

}  // namespace zelta::cli
