/*
 * Parses the JSON of a scene or template into a flat Template, or into one error message. The
 * whole document is read first, then walked twice: the first walk records ids, counts objects and
 * limits depth, the second checks each object and appends it with its components. Field values
 * become FieldApply entries here, to be applied when the template is instantiated. The first
 * failure unwinds through false returns to Run, which builds the message from the position and
 * reason left in ctx_.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/event/FieldCodec.h"
#include "engine/scene/Resources.h"

namespace orv {
namespace {

using nlohmann::json;

// Good for one Run: the counters and ids are not reset, and result_ is moved out at the end.
class Parser {
public:
    Parser(const std::string& file, Resources* resources, std::atomic<float>* progress)
        : progress_(progress) {
        ctx_.file = file;
        ctx_.resources = resources;
        // ctx_ points at ids_ inside this parser, so a copied or moved parser would leave field
        // preparation reading the wrong object's map.
        ctx_.componentsById = &ids_;
    }

    ParseResult Run(std::string_view text) {
        json root;
        try {
            root = json::parse(text);
        } catch (const json::parse_error& e) {
            return Failure("byte " + std::to_string(e.byte), e.what());
        } catch (const json::out_of_range& e) {  // a number beyond a double's range; the message quotes it
            return Failure("", e.what());
        }
        // contains comes before operator[] because a missing key would be inserted into this
        // non-const json, and is undefined behaviour on the const ones below.
        if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
            return Failure("/", "expected an object with an \"objects\" array");
        for (const auto& [key, value] : root.items())
            if (key != "objects") return Failure("/" + key, "unknown key");

        const json& objects = root["objects"];
        // All ids are gathered before any field is prepared, so a reference may name an object
        // further down: a field in objects/0 can hold 2 when id 2 belongs to objects/1. The full
        // count also has to exist before Build divides by it.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const PathSegment at(where_, "/objects/", i);
            if (!CollectIds(objects[i], 1)) return Failure(ctx_.where, ctx_.error);
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const PathSegment at(where_, "/objects/", i);
            if (!Build(objects[i], -1)) return Failure(ctx_.where, ctx_.error);
        }
        // Build does not run for an empty objects array, so this store completes the progress in
        // that case too.
        if (progress_) progress_->store(1.0f);
        return {std::move(result_), {}};
    }

private:
    ParseResult Failure(const std::string& where, const std::string& reason) {
        return {std::nullopt, ctx_.file + ": " + (where.empty() ? "" : where + ": ") + reason};
    }

    // Appends "<key><index>" to the position being read for the life of the scope, so positions
    // cost memory in proportion to the depth, not its square.
    class PathSegment {
    public:
        // From "/objects/0", the key "/children/" and index 2 give "/objects/0/children/2"; the
        // destructor cuts the string back to its 10 characters. Segments must therefore end in
        // reverse order of creation, which block scopes ensure.
        PathSegment(std::string& path, const char* key, std::size_t index) : path_(path), size_(path.size()) {
            path_.append(key).append(std::to_string(index));
        }
        ~PathSegment() { path_.resize(size_); }
        PathSegment(const PathSegment&) = delete;
        PathSegment& operator=(const PathSegment&) = delete;

    private:
        std::string& path_;
        std::size_t size_;
    };

    // The current position followed by `suffix` (e.g. "/name").
    std::string At(const std::string& suffix = {}) const { return where_ + suffix; }

    bool Fail(const std::string& where, std::string reason) {
        ctx_.where = where;
        return ctx_.Fail(std::move(reason));
    }

    // Checks the nesting depth as well: every later pass may then recurse safely.
    bool CollectIds(const json& object, int depth) {
        if (!object.is_object()) return Fail(At(), "expected an object");
        if (depth > kMaxSceneNesting)
            return Fail(At(), "objects nest deeper than " + std::to_string(kMaxSceneNesting) + " levels");
        ++total_;
        if (object.contains("id")) {
            const json& id = object["id"];
            if (!id.is_number_integer() || id.get<int>() < 0) return Fail(At("/id"), "expected a non-negative integer");
            // Indexing creates the entry even when the object has no components. Its empty list
            // cannot show that the id was used before, which is why seen_ is kept too.
            auto& types = ids_[id.get<int>()];
            if (!types.empty() || seen_.count(id.get<int>())) return Fail(At("/id"), "duplicate id " + id.dump());
            seen_.insert(id.get<int>());
            // Malformed components are passed over here; the second walk reports them.
            if (object.contains("components") && object["components"].is_array())
                for (const json& c : object["components"])
                    if (c.is_object() && c.contains("type") && c["type"].is_string())
                        types.push_back(c["type"].get<std::string>());
        }
        if (object.contains("children")) {
            const json& children = object["children"];
            if (!children.is_array()) return Fail(At("/children"), "expected an array");
            for (std::size_t i = 0; i < children.size(); ++i) {
                const PathSegment at(where_, "/children/", i);
                if (!CollectIds(children[i], depth + 1)) return false;
            }
        }
        return true;
    }

    // An absent key succeeds and leaves `out` at the caller's default. The read gets only the
    // address of x, so it relies on x, y and z lying next to each other.
    bool ReadVec3(const json& object, const char* key, Vec3& out) {
        if (!object.contains(key)) return true;
        ctx_.where = At("/" + std::string(key));
        return detail::ReadFloats(object[key], &out.x, 3, 3, ctx_);
    }

    bool Build(const json& object, int parent) {
        static const char* const kKeys[] = {"id", "name", "active", "layer", "position", "rotation",
                                            "scale", "components", "children"};
        for (const auto& [key, value] : object.items())
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
                return Fail(At("/" + key), "unknown key");

        ObjectData data;
        data.parent = parent;
        if (object.contains("id")) data.id = object["id"].get<int>();
        if (!object.contains("name") || !object["name"].is_string()) return Fail(At("/name"), "expected a name string");
        data.name = object["name"].get<std::string>();
        if (object.contains("active")) {
            if (!object["active"].is_boolean()) return Fail(At("/active"), "expected true or false");
            data.active = object["active"].get<bool>();
        }
        if (object.contains("layer")) {
            const json& layer = object["layer"];
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
                return Fail(At("/layer"), "expected a layer 0..31");
            data.layer = layer.get<int>();
        }
        Vec3 euler{0, 0, 0};
        if (!ReadVec3(object, "position", data.position) || !ReadVec3(object, "rotation", euler) ||
            !ReadVec3(object, "scale", data.scale))
            return false;
        data.rotation = Euler(euler);

        if (object.contains("components")) {
            const json& components = object["components"];
            if (!components.is_array()) return Fail(At("/components"), "expected an array");
            for (std::size_t i = 0; i < components.size(); ++i) {
                ComponentData component;
                if (!BuildComponent(components[i], At("/components/" + std::to_string(i)), component)) return false;
                data.components.push_back(std::move(component));
            }
        }

        // The slot this object is about to take, and the parent index its children get. An object
        // A with children B and C, where B has a child D, is stored as A 0, B 1, D 2, C 3 with
        // parents -1, 0, 1, 0.
        const int index = static_cast<int>(result_.objects.size());
        result_.objects.push_back(std::move(data));
        ++built_;
        // The total is already final, so the fraction only rises: the second of 8 objects gives
        // 0.25.
        if (progress_) progress_->store(static_cast<float>(built_) / static_cast<float>(total_));

        if (object.contains("children")) {
            // No type check is needed: CollectIds has refused a children value that is not an
            // array.
            const json& children = object["children"];
            for (std::size_t i = 0; i < children.size(); ++i) {
                const PathSegment at(where_, "/children/", i);
                if (!Build(children[i], index)) return false;
            }
        }
        return true;
    }

    bool BuildComponent(const json& component, const std::string& where, ComponentData& out) {
        if (!component.is_object()) return Fail(where, "expected an object");
        for (const auto& [key, value] : component.items())
            if (key != "type" && key != "enabled" && key != "fields") return Fail(where + "/" + key, "unknown key");
        if (!component.contains("type") || !component["type"].is_string())
            return Fail(where + "/type", "expected a component type name");
        const std::string typeName = component["type"].get<std::string>();
        out.type = TypeRegistry::Get().Find(typeName);
        if (!out.type) return Fail(where + "/type", "unknown component type '" + typeName + "'");
        // Kept in the resources' cache (one that does not load is logged now and when it is placed).
        if (ctx_.resources)
            for (const std::string& path : out.type->templatesMadeOnWake) ctx_.resources->Load(path);
        if (component.contains("enabled")) {
            if (!component["enabled"].is_boolean()) return Fail(where + "/enabled", "expected true or false");
            out.enabled = component["enabled"].get<bool>();
        }
        if (!component.contains("fields")) return true;
        const json& fields = component["fields"];
        if (!fields.is_object()) return Fail(where + "/fields", "expected an object");
        // json objects iterate in key order, not file order, so the entries are stored that way:
        // "target" comes before "volume" however the file lists them.
        for (const auto& [name, value] : fields.items()) {
            const FieldInfo* field = out.type->FindField(name);
            const std::string fieldWhere = where + "/fields/" + name;
            if (!field) return Fail(fieldWhere, typeName + " has no field '" + name + "'");
            ctx_.where = fieldWhere;
            FieldApply apply = field->prepare(value, ctx_);
            // An empty FieldApply means the value was refused. A reason already in ctx_.error is
            // kept; otherwise a general one fills in, so the message is not left blank.
            if (!apply) {
                if (ctx_.error.empty()) ctx_.error = "invalid value";
                return false;
            }
            out.fields.push_back(std::move(apply));
        }
        return true;
    }

    LoadContext ctx_;
    std::string where_;  // the position being read, e.g. "/objects/0/children/2"
    std::unordered_map<int, std::vector<std::string>> ids_;
    std::unordered_set<int> seen_;
    std::atomic<float>* progress_;
    Template result_;
    std::size_t total_ = 0;
    std::size_t built_ = 0;
};

}  // namespace

ParseResult ParseSceneFile(std::string_view text, const std::string& file, Resources* resources,
                           std::atomic<float>* progress) {
    Parser parser(file, resources, progress);
    ParseResult result = parser.Run(text);
    // Set only on success; a failed parse has no Template to carry it.
    if (result.value) result.value->source = file;
    return result;
}

}  // namespace orv
