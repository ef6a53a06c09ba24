#pragma once
// Small helpers over Boost.JSON shared by the stand-in backend's parts.
#include <boost/json.hpp>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

namespace json = boost::json;

// A data file that cannot be used; the message names the file and the problem.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads and parses one JSON file; comments are allowed.
json::value readJsonFile(const std::filesystem::path &file);
// The *.json files directly in `dir`, in name order; none when it is not a folder.
std::vector<std::filesystem::path> jsonFilesIn(const std::filesystem::path &dir);

// The text form of a value: text as is, numbers in decimal, true/false, "" for null.
std::string textOf(const json::value &value);

// Two values compared the way a query parameter meets a stored field: numerically when both
// read as numbers ("3" equals 3 and 3.0), otherwise by their text forms.
bool sameValue(const json::value &a, const json::value &b);

// Orders two values: numbers numerically, anything else by text. Negative, zero, positive.
int compareValues(const json::value &a, const json::value &b);

std::optional<double> numberOf(const json::value &value);

// The member `key` of `object`, or null when absent.
const json::value &member(const json::object &object, std::string_view key);

// Local time as the backend writes it: "yyyy-MM-dd HH:mm:ss", and the date alone.
std::string nowText();
std::string todayText();

// Lower-cases ASCII letters; enough for e-mail addresses and search in seed data.
std::string lowerAscii(std::string_view text);
// Lower-cases UTF-8 text the Turkish way (İ→i, I→ı, Ş→ş, Ç→ç, Ğ→ğ, Ö→ö, Ü→ü): search by name.
std::string foldTurkish(std::string_view text);

} // namespace standin
