// Registration of data-table record types and the codec of TableRef fields. Include it from the
// .cpp that registers a table type or reflects a TableRef field; headers need only DataTable.h.
//
//   registerTableType<MyScriptableObjectClass>("MyScriptableObjectClass");
//   t.field("levelData", &GameManager::levelData);   // TableRef<MyScriptableObjectClass>
#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "platform/core/DataTable.h"
#include "platform/core/Reflect.h"

namespace sy {

struct TableType {
    std::string name;
    const std::type_info* type = nullptr;
    // Reads the record from a table file's "data"; fails through the context.
    std::function<std::shared_ptr<const void>(const Json& data, LoadContext& c)> read;
};

// Adds a table type; a name taken by another type, or a type under a second name, throws
// RegistrationError naming both. The same type under the same name again changes nothing.
void addTableType(TableType type);
const TableType* findTableType(const std::string& name);
const TableType* findTableType(const std::type_info& type);

// Registers record type T (one that declares reflectRecord) for table files under `name`.
template <class T>
void registerTableType(std::string name) {
    static_assert(HasRecordFields<T>, "a table's record declares static void reflectRecord(FieldList<T>&)");
    addTableType({std::move(name), &typeid(T), [](const Json& data, LoadContext& c) -> std::shared_ptr<const void> {
                      auto record = std::make_shared<T>();
                      Codec<T>::read(*record, data, c);
                      return record;
                  }});
}

// Reads {"table": "id"} or null. The table's own faults name its file and JSON pointer; a table
// of another type names both types.
void readTableRef(std::string& id, std::shared_ptr<const DataTable>& table, const std::type_info& wanted, const Json& j,
                  LoadContext& c);

template <class T>
struct Codec<TableRef<T>> {
    static void read(TableRef<T>& v, const Json& j, LoadContext& c) { readTableRef(v.id, v.table, typeid(T), j, c); }
    static void write(const TableRef<T>& v, Json& out) {
        if (v.id.empty()) return jsonio::setNull(out);
        jsonio::makeObject(out);
        jsonio::set(jsonio::member(out, DataTable::assetKind), v.id);
    }
    static void copy(TableRef<T>& d, const TableRef<T>& s, const CloneMap&) { d = s; }
};

}  // namespace sy
