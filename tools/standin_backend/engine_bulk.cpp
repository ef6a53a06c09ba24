/*
 * Stores what a request carries in the ways the route's declaration chooses: a batch of rows that
 * updates or adds records, lists that only add them, and a switch that removes a match or adds
 * one. Each way first makes the checks that can refuse the whole request, then changes the m_store
 * collections in place. In a batch, a bad row is only counted, and rows written before it stay
 * stored. A match needs equal `key` fields and visible(), so a record the route cannot see is
 * neither updated nor removed by the batch or the switch.
 */
#include "engine.h"
#include "engine_options.h"

#include <algorithm>
#include <map>

namespace standin {

// Many rows in one request: every member of the `items` array becomes a row (with the
// `envelope` parameters copied in), which updates the visible record with the same `key`
// values or becomes a new record. Rows that miss `item_required` fields or fail an
// `item_links` condition are refused and counted.
HttpAnswer Engine::bulkUpsert(Context &context)
{
    const json::object &declaration = context.route.declaration;
    const json::object &params = context.request.params;
    const std::string itemsParam = optText(declaration, "items", "");
    const json::value &items = member(params, itemsParam);
    // An empty array passes this check and is answered as a success with zero counts; only a
    // missing or non-array parameter is refused.
    if (!items.is_array())
        return failAnswer(400, "Eksik alan: " + itemsParam);
    // These names are looked up in the request's parameters, not in the rows; `item_required` does
    // that per row. Checking here, before the first write, means a 400 leaves the store unchanged.
    for (const std::string &name : optList(declaration, "required", {})) {
        if (isParamEmpty(params.if_contains(name)))
            return failAnswer(400, "Eksik alan: " + name);
    }

    // Collected once, then laid over each row in the main loop. A null parameter is left out, so
    // it does not overwrite a value the row has.
    json::object envelope;
    for (const std::string &name : optList(declaration, "envelope", {})) {
        if (const json::value *value = params.if_contains(name); value && !value->is_null())
            envelope[name] = *value;
    }
    const std::string itemField = optText(declaration, "item_field", "");
    const std::string nested = optText(declaration, "nested", "");
    const std::string indexField = optText(declaration, "index_field", "");
    const auto key = optList(declaration, "key", {});
    const auto replace = optList(declaration, "replace", {});
    const auto required = optList(declaration, "item_required", {});
    const auto clear = optList(declaration, "clear", {});
    const json::value &whitelist = member(declaration, "fields");
    const json::value &itemLinks = member(declaration, "item_links");
    const bool updateOnly = optText(declaration, "mode", "upsert") == "update";
    std::map<std::string, std::size_t> counts{{"stored", 0}, {"created", 0}, {"updated", 0}, {"refused", 0}, {"removed", 0}};
    auto &records = m_store.collection(context.route.collection);

    // Removes the visible records that share the `replace` values of an item: its nested
    // rows are then the whole list of that group (a day's lessons).
    const auto clearGroup = [&](const json::object &group) {
        // all_of over an empty list is true, so without this return a route with no `replace`
        // would remove every visible record of the collection.
        if (replace.empty())
            return;
        for (auto it = records.begin(); it != records.end();) {
            const bool same = std::all_of(replace.begin(), replace.end(),
                                          [&](const std::string &field) { return sameValue(member(*it, field), member(group, field)); });
            if (same && visible(*it, context)) {
                // erase returns the iterator after the removed record, so only the other branch
                // steps forward; stepping here too would skip a record.
                it = records.erase(it);
                ++counts["removed"];
            } else {
                ++it;
            }
        }
    };
    // Decides which of a row's own fields reach the record. Reserved names, the nested list and
    // the fields of the route's `match` are turned away even when `fields` names them; without a
    // `fields` array every other name is accepted. Values from `index_field`, `set`, `defaults`
    // and `create_set` do not pass through here.
    const auto taken = [&](std::string_view name) {
        if (name.empty() || name.front() == '_' || name == "id" || name == nested || context.route.match.contains(name))
            return false;
        if (!whitelist.is_array())
            return true;
        return std::any_of(whitelist.get_array().begin(), whitelist.get_array().end(),
                           [&](const json::value &allowed) { return allowed.is_string() && allowed.get_string() == name; });
    };
    const auto write = [&](const json::object &row, std::size_t position) {
        // Lets "$item.*" in the links, `set`, `defaults` and `create_set` resolve to this row. The
        // pointer refers to a local of the calling loop, so both ways out of the lambda must set
        // it back to null.
        context.item = &row;
        const bool complete = std::none_of(required.begin(), required.end(),
                                           [&](const std::string &field) { return isParamEmpty(row.if_contains(field)); });
        // Links are tried only on a complete row, so a condition never runs against a row that
        // lacks a required field.
        bool linked = complete;
        if (linked && itemLinks.is_array()) {
            for (const json::value &link : itemLinks.get_array()) {
                if (link.is_object() && !linkHolds(link.get_object(), row, context)) {
                    linked = false;
                    break;
                }
            }
        }
        json::object *target = nullptr;
        // An empty `key` would match any record, as all_of is then true; skipping the search makes
        // each accepted row a new record, or a refused one in "update" mode.
        if (linked && !key.empty()) {
            // Searched from the end, so the newest match wins, including records made earlier in
            // this request. Two rows with the same `key` values give one created and one updated,
            // with stored at 2, provided the new record is visible to the route.
            for (auto it = records.rbegin(); it != records.rend() && !target; ++it) {
                const bool same = std::all_of(key.begin(), key.end(),
                                              [&](const std::string &field) { return sameValue(member(*it, field), member(row, field)); });
                if (same && visible(*it, context))
                    target = &*it;
            }
        }
        if (!linked || (updateOnly && !target)) {
            ++counts["refused"];
            context.item = nullptr;
            return;
        }
        json::object fields;
        for (const auto &entry : row) {
            if (taken(entry.key()))
                fields[entry.key()] = entry.value();
        }
        // Written before `set`, so a forced value of the same name replaces the position.
        if (!indexField.empty())
            fields[indexField] = position;
        // Resolved per row, since the values may depend on "$item.*", and applied last so that a
        // client's value cannot override them.
        for (const auto &forced : optObject(declaration, "set"))
            fields[forced.key()] = resolve(forced.value(), context);
        if (target) {
            // On an update, a `clear` field the row did not supply becomes null instead of keeping
            // its old value. Other fields that are left out stay as they were.
            for (const std::string &field : clear) {
                if (!fields.contains(field))
                    fields[field] = nullptr;
            }
            // `target` points into `records`, so nothing may be added to or erased from the
            // collection between the search and this loop.
            for (auto &field : fields)
                (*target)[field.key()] = field.value();
            ++counts["updated"];
        } else {
            json::object record;
            record["id"] = m_store.nextId(context.route.collection);
            // Later steps win on a new record: defaults, then the row's fields with `set`, then
            // `create_set`. A field sent as null counts as given, so its default is not used.
            for (const auto &fallback : optObject(declaration, "defaults")) {
                if (!fields.contains(fallback.key()))
                    record[fallback.key()] = resolve(fallback.value(), context);
            }
            for (auto &field : fields)
                record[field.key()] = field.value();
            for (const auto &forced : optObject(declaration, "create_set"))
                record[forced.key()] = resolve(forced.value(), context);
            records.push_back(std::move(record));
            ++counts["created"];
        }
        // Counts both outcomes, so stored equals created plus updated; refused rows are outside
        // it.
        ++counts["stored"];
        context.item = nullptr;
    };

    std::size_t position = 0;
    for (const json::value &item : items.get_array()) {
        json::object row;
        // A bare value is wrapped when the route has an `item_field`: with "x", the item 7 becomes
        // {"x": 7}. Arrays and nulls are refused even then.
        if (item.is_object())
            row = item.get_object();
        else if (!itemField.empty() && !item.is_array() && !item.is_null())
            row[itemField] = item;
        else {
            ++counts["refused"];
            // A refused item still uses up its position, so the numbers follow the request: of
            // three items with the middle one refused, the others get 0 and 2.
            ++position;
            continue;
        }
        for (const auto &fixed : envelope)
            row[fixed.key()] = fixed.value();   // the envelope wins: an item cannot leave its class or day
        if (nested.empty()) {
            write(row, position);
        } else {
            // Must come before the nested rows are written, or it would remove them as well. An
            // item with an empty list just empties its group. Items with the same `replace` values
            // do not add up: the later one also clears visible rows the earlier one wrote.
            clearGroup(row);
            const json::value &inner = member(row, nested);
            std::size_t innerPosition = 0;
            for (const json::value &entry : inner.is_array() ? inner.get_array() : json::array()) {
                // Unlike a refused outer item, a skipped entry does not advance the position: an
                // object, a number and an object give rows 0 and 1.
                if (!entry.is_object()) {
                    ++counts["refused"];
                    continue;
                }
                json::object nestedRow = entry.get_object();
                // The outer item's fields, envelope included, overwrite those of the entry, so a
                // nested row stays in the group that was just cleared for it.
                for (const auto &outer : row) {
                    if (outer.key() != nested)
                        nestedRow[outer.key()] = outer.value();
                }
                write(nestedRow, innerPosition++);
            }
        }
        ++position;
    }

    json::object data;
    json::object wanted = optObject(declaration, "counts");
    if (wanted.empty())
        wanted["kayit_sayisi"] = "stored";
    // Each entry maps an answer name to a counter: {"added": "created"} answers 2 under "added"
    // after two new records. A counter name that does not exist yields 0, because the map inserts
    // it.
    for (const auto &entry : wanted)
        data[entry.key()] = counts[textOf(entry.value())];
    addExtra(data, context);
    return okAnswer(std::move(data), optText(declaration, "message", "Kaydedildi"));
}

} // namespace standin

namespace standin {

// "lists": {param: {"collection", "fields", "count_key"}}: every object of each array parameter
// becomes a new record of its collection with the taken `fields` and the route's `set`; a
// member that is not an object is passed over. A listed parameter that is there but not an
// array is refused. `data` has each list's count under its `count_key` (default the param).
HttpAnswer Engine::append(Context &context)
{
    const json::object &declaration = context.route.declaration;
    const json::object &params = context.request.params;
    const json::object &lists = optObject(declaration, "lists");
    // All lists are checked before any is stored, so a bad second list cannot leave the first
    // one's records behind. A null list counts as not sent.
    for (const auto &list : lists) {
        const json::value *given = params.if_contains(list.key());
        if (given && !given->is_null() && !given->is_array())
            return failAnswer(400, "Geçersiz alan: " + std::string(list.key()));
    }
    // Resolved once for the request, so all the new records of all the lists share the same
    // values, such as one "$now".
    json::object set;
    for (const auto &forced : optObject(declaration, "set"))
        set[forced.key()] = resolve(forced.value(), context);
    json::object data;
    for (const auto &list : lists) {
        const json::object &options = list.value().is_object() ? list.value().get_object() : json::object();
        const std::string collection = optText(options, "collection", std::string(list.key()));
        const auto fields = optList(options, "fields", {});
        std::int64_t stored = 0;
        const json::value &given = member(params, list.key());
        if (given.is_array()) {
            for (const json::value &item : given.get_array()) {
                if (!item.is_object())
                    continue;
                json::object record;
                record["id"] = m_store.nextId(collection);
                // Only listed fields are copied, so without `fields` a record has just its id and
                // the `set` values.
                for (const std::string &field : fields) {
                    if (const json::value *value = item.get_object().if_contains(field))
                        record[field] = *value;
                }
                // Applied after the item's fields, so the route's values win over the client's.
                for (const auto &forced : set)
                    record[forced.key()] = forced.value();
                m_store.collection(collection).push_back(std::move(record));
                ++stored;
            }
        }
        // Written for absent lists too, which answer 0.
        data[optText(options, "count_key", std::string(list.key()))] = stored;
    }
    return okAnswer(std::move(data), optText(declaration, "message", "Kaydedildi"));
}

// A switch kept as a record: the newest visible record whose `key` fields equal the request's
// (parameters and `set`) is removed; without one a record is made as by `create`. `data` is
// resolved after the change, so counts in it already follow it.
HttpAnswer Engine::toggle(Context &context)
{
    const json::object &declaration = context.route.declaration;
    const auto key = optList(declaration, "key", {});
    HttpAnswer failure;
    json::object fields = userFields({}, context, true, failure);
    if (failure.status != 0)
        return failure;
    if (!linksAllow(fields, context))
        return failAnswer(404, optText(declaration, "not_found_message", kRecordNotFound));
    auto &records = m_store.collection(context.route.collection);
    bool removed = false;
    // With no `key` the loop is skipped, so the request adds a record and removes none; otherwise
    // all_of would accept any record.
    for (auto it = records.rbegin(); !key.empty() && it != records.rend(); ++it) {
        const bool same = std::all_of(key.begin(), key.end(),
                                      [&](const std::string &field) { return sameValue(member(*it, field), member(fields, field)); });
        if (same && visible(*it, context)) {
            // A reverse iterator's base() is one place past its element, so next(it).base() is the
            // element itself: for the last of three records, base() is the end and this gives
            // index 2. The loop must end here, since the erase can invalidate `it`.
            records.erase(std::next(it).base());
            removed = true;
            break;
        }
    }
    if (!removed) {
        json::object record;
        record["id"] = m_store.nextId(context.route.collection);
        for (auto &field : fields)
            record[field.key()] = field.value();
        records.push_back(std::move(record));
    }
    return okAnswer(resolve(member(declaration, "data"), context), optText(declaration, "message", ""));
}

} // namespace standin
