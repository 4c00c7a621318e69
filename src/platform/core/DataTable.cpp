/*
 * Keeps a registry of record types by name and uses it to load table files and to fill fields that
 * refer to them. A record type must be registered before a file naming it is loaded. Loaded tables
 * go through the Assets cache, so fields naming the same id share one table, and each field checks
 * the record's type for itself.
 */
#include "platform/core/DataTable.h"

#include <map>

#include "platform/core/Assets.h"
#include "platform/core/Json.h"
#include "platform/core/ReflectTable.h"

namespace sy {
namespace {

std::map<std::string, TableType>& tableTypes() {
    // Made on first use, so registration may run during static initialisation in any order.
    static std::map<std::string, TableType> types;
    return types;
}

std::string knownTypes() {
    std::string names;
    for (auto& [name, t] : tableTypes()) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none registered" : "known: " + names;
}

std::shared_ptr<const void> loadTable(Assets& assets, const std::string& id, std::string& error) {
    // The id "levels" becomes tables/levels.json below the asset root; getRaw has checked the id
    // before it calls this loader.
    const std::string file = assets.pathOf("tables/" + id + ".json").string();
    try {
        const Json j = readJsonFile(file);
        LoadContext c(file, &assets);
        if (!j.is_object() || !j.contains("type")) c.fail("expected {\"type\": \"record type\", \"data\": {fields}}");
        // Without this check a misspelt "data" would go unnoticed and yield a record of defaults.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "type" && it.key() != "data") {
                auto k = c.at(it.key());
                c.fail("unknown key (a table file has \"type\" and \"data\")");
            }
        const TableType* type = nullptr;
        {
            auto k = c.at("type");
            if (!j["type"].is_string()) c.fail("expected the name of a table type");
            type = findTableType(j["type"].get<std::string>());
            if (!type) c.fail("unknown table type '" + j["type"].get<std::string>() + "' (" + knownTypes() + ")");
        }
        auto k = c.at("data");
        // A file without "data" is read as an empty object, not refused.
        std::shared_ptr<const void> record = type->read(j.contains("data") ? j["data"] : Json::object(), c);
        // The record's static type is lost in the void pointer; the type_info stored beside it is
        // what lets as() cast back.
        return std::make_shared<const DataTable>(type->name, *type->type, std::move(record));
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace

void addTableType(TableType type) {
    auto& types = tableTypes();
    // Names and types must pair one to one. Repeating the same pair does nothing, while a known
    // name with another type, or a known type under another name, throws.
    if (auto it = types.find(type.name); it != types.end()) {
        if (*it->second.type != *type.type)
            throw RegistrationError("table type name '" + type.name + "' is registered for " + typeNameOf(*it->second.type) +
                                    " and again for " + typeNameOf(*type.type) + ": give each record type a name of its own");
        return;
    }
    for (auto& [name, known] : types)
        if (*known.type == *type.type)
            throw RegistrationError(typeNameOf(*type.type) + " is registered as table type '" + name + "' and again as '" +
                                    type.name + "': a record type has one name");
    std::string name = type.name;
    types.emplace(std::move(name), std::move(type));
}

const TableType* findTableType(const std::string& name) {
    auto it = tableTypes().find(name);
    // The pointer stays good while more types are added, since map nodes do not move and nothing
    // here erases them.
    return it == tableTypes().end() ? nullptr : &it->second;
}

const TableType* findTableType(const std::type_info& type) {
    for (auto& [name, t] : tableTypes())
        if (*t.type == type) return &t;
    return nullptr;
}

void readTableRef(std::string& id, std::shared_ptr<const DataTable>& table, const std::type_info& wanted, const Json& j,
                  LoadContext& c) {
    if (j.is_null()) {
        id.clear();
        table.reset();
        return;
    }
    const std::string name = jsonio::taggedId(j, DataTable::assetKind, c);
    std::string error;
    // A context without assets gives null with no error text, which the next line reports as a
    // missing table.
    auto loaded = c.assets() ? c.assets()->get<DataTable>(name, error) : nullptr;
    if (!loaded) c.fail(error.empty() ? "missing table '" + name + "'" : error);
    // The cache knows tables by id alone, so a table that loaded well can still hold the wrong
    // record for this field.
    if (!loaded->holds(wanted)) {
        const TableType* want = findTableType(wanted);
        c.fail("table '" + name + "' holds a " + loaded->typeName() + ", not a " +
               (want ? want->name : typeNameOf(wanted) + " (no table type registered for it)"));
    }
    // The field is changed after all checks, so a failed read leaves its old id and table
    // together.
    id = name;
    table = std::move(loaded);
}

void registerTableAssets(Assets& assets) { assets.registerKind(DataTable::assetKind, loadTable); }

}  // namespace sy
