// The object and method-table model shared by all six types: an object is a
// zero-filled record from EngineHeap whose first field points to its type's
// table; the table is built from EngineHeap at the first create of the type and
// never released; slot 0 (Init) runs at create, the type's Free slot at delete.
#pragma once

#include <cstring>
#include <type_traits>

#include "core/engine_heap.h"

namespace velmor {

// Creates one object of `Record`. `table` is the type's library-wide table
// pointer and `fill` writes every slot of a fresh table.
template <class Record, class Methods, class... InitArgs>
Record* CreateObject(const Methods*& table, void (*fill)(Methods&), InitArgs... initArgs) {
    static_assert(std::is_standard_layout_v<Record>, "records are plain structs");
    auto* object = static_cast<Record*>(EngineHeap::Allocate(sizeof(Record)));
    if (!object) return nullptr;
    if (!table) {
        auto* fresh = static_cast<Methods*>(EngineHeap::Allocate(sizeof(Methods)));
        if (!fresh) {
            EngineHeap::Release(object);
            return nullptr;
        }
        fill(*fresh);
        table = fresh;
    }
    object->methods = table;
    table->Init(object, initArgs...);
    return object;
}

// The method table of an object whose record is private to a higher layer
// (Font's Init takes the Vel): every record opens with its table pointer, so
// a lower layer reaches such an object through its public slots alone.
template <class Methods, class Record>
const Methods* MethodsOf(Record* object) {
    const Methods* methods = nullptr;
    std::memcpy(&methods, static_cast<const void*>(object), sizeof methods);
    return methods;
}

// Calls the object's Free slot and releases the record. A null object is ignored.
template <class Record>
int DeleteObject(Record* object) {
    if (!object) return 0;
    object->methods->Free(object);
    EngineHeap::Release(object);
    return 0;
}

}  // namespace velmor
