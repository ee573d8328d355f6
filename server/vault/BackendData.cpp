/*
 * Reads the server's JSON settings into a BackendData in one pass and throws std::runtime_error,
 * with the path in its text, at the first thing that is wrong. A caller therefore gets a complete,
 * checked value or none.
 */
#include "BackendData.h"

#include "Utf8.h"

#include "GameVersion.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

BackendData BackendData::load(const std::string& dir) {
    const std::string path = dir + "/" + kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // reports together with a wrong top-level type.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw std::runtime_error(path + " is not a JSON object");
    }
    BackendData data;
    data.build = protocol::kBuild;
    if (const auto build = doc.find("build"); build != doc.end()) {
        if (!build->is_string() || build->get<std::string>().empty()) {
            throw std::runtime_error(path + ": \"build\" must be a non-empty text, such as \"" +
                                     protocol::kBuild + "\"");
        }
        data.build = build->get<std::string>();
    }
    const auto promotions = doc.find("promotions");
    if (promotions != doc.end()) {
        if (!promotions->is_array()) {
            throw std::runtime_error(path + ": \"promotions\" must be a list");
        }
        std::set<std::string> seen;
        for (const auto& p : *promotions) {
            // The contains checks must come first: the list is const here, and operator[] on a
            // const object requires the key to exist.
            if (!p.is_object() || !p.contains("slot") || !p.contains("code") || !p["slot"].is_string() ||
                !p["code"].is_string()) {
                throw std::runtime_error(path +
                                         ": every promotion needs a text \"slot\" and a text \"code\"");
            }
            Promotion promotion{p["slot"].get<std::string>(), p["code"].get<std::string>()};
            // insert reports false for a slot seen before, so a second "4" is refused; an empty
            // slot stops before the insert.
            if (promotion.slot.empty() || !seen.insert(promotion.slot).second) {
                throw std::runtime_error(path + ": promotion slot \"" + promotion.slot +
                                         "\" is empty or repeated");
            }
            data.promotions.push_back(std::move(promotion));
        }
    }
    return data;
}
