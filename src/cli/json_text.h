// The JSON text zelta-cli writes, and the single-precision numbers of the tournament in it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace zelta::cli {

// Objects keep their keys in the order they were inserted.
using Json = nlohmann::ordered_json;

// The number that the shortest decimal of `value` denotes ("7.5" for 7.5f, "0.1" for 0.1f),
// so that the JSON shows that decimal rather than the float's binary expansion.
double ShortestDecimal(float value);

// The single-precision number nearest to the decimal that `value` was read from.
float ToSingle(double value);

// Pretty JSON: two-space indent, one key per line, keys in object order, texts in UTF-8 as they
// are (invalid bytes become U+FFFD). An array without objects stands on one line ("[1, 2]").
// A number with a fraction is written as the shortest decimal that reads back to it, and always
// with a point or exponent ("5.0"), so it reads back as a fraction; a non-finite one as null.
std::string WriteJson(const Json& json);

}  // namespace zelta::cli
