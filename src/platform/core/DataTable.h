// Data tables: game data kept as a file of its own instead of inside a scene, such as the level
// table every level scene shares. A table holds one record (a plain struct that declares
// reflectRecord, see Reflect.h) read from assets/tables/<id>.json:
//
//   {"type": "MyScriptableObjectClass",
//    "data": {"objectName": "GameData", "Levels": [{"KnifeForLevel": 3}, ...]}}
//
// "type" is the name the record type was registered under (registerTableType in
// ReflectTable.h); "data" holds its fields, each optional (a missing one keeps the record's
// default). Scenes and templates name a table by id, {"table": "levels"}, in a field of type
// TableRef<Record>; the table is read once and shared read-only by everyone who names it.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

namespace sy {

class Assets;

class DataTable {
public:
    static constexpr const char* assetKind = "table";

    DataTable(std::string typeName, const std::type_info& type, std::shared_ptr<const void> record)
        : typeName_(std::move(typeName)), type_(&type), record_(std::move(record)) {}

    // The registered name of the record type ("MyScriptableObjectClass").
    const std::string& typeName() const { return typeName_; }
    bool holds(const std::type_info& type) const { return *type_ == type; }
    // The record, or nullptr when the table holds another type.
    template <class T>
    const T* as() const {
        return holds(typeid(T)) ? static_cast<const T*>(record_.get()) : nullptr;
    }

private:
    std::string typeName_;
    const std::type_info* type_;
    std::shared_ptr<const void> record_;
};

// A field naming a table whose record is a T; empty until a file names one. Reading the field
// fails when the table holds another type, so get() is never the wrong record.
template <class T>
struct TableRef {
    std::string id;
    std::shared_ptr<const DataTable> table;

    const T* get() const { return table ? table->as<T>() : nullptr; }
    const T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
};

// Lets `assets` load tables (the "table" asset kind, files under tables/).
void registerTableAssets(Assets& assets);

}  // namespace sy
