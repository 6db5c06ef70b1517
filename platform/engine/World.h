#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The objects that exist once per engine: the stand-ins of the outside services, and whatever a layer
// above keeps for the whole run. Each is made on first use and destroyed with the engine, the newest
// first, so that one made from another's answers goes before it. A fresh engine is a fresh world.
class World {
public:
    World() = default;
    ~World() { Clear(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world's T, made with T's parameterless constructor on first use.
    template <class T>
    T& Get() {
        return Get<T>([] { return std::make_unique<T>(); });
    }

    // The world's T, made by `make` (which returns a std::unique_ptr to a T) on first use.
    template <class T, class Make>
    T& Get(Make make) {
        if (T* found = Find<T>()) {
            return *found;
        }
        return Keep<T>(nullptr, std::shared_ptr<T>(make()));
    }

    // Puts `object` in place of the world's T, which goes first.
    template <class T>
    T& Put(std::unique_ptr<T> object) {
        Remove(TypeTag<T>());
        return Keep<T>(nullptr, std::shared_ptr<T>(std::move(object)));
    }

    template <class T>
    T* Find() const {
        return static_cast<T*>(FindEntry(TypeTag<T>(), nullptr));
    }

    // The world's value of the field at `key` (an object's address), a copy of `initial` on first use.
    template <class T>
    T& Local(const void* key, const T& initial) {
        if (void* found = FindEntry(TypeTag<T>(), key)) {
            return *static_cast<T*>(found);
        }
        return Keep<T>(key, std::make_shared<T>(initial));
    }

    // Destroys every object, the newest first; one made while another goes is destroyed too.
    void Clear();

private:
    // One address per type, compared faster than type_info, which is asked for on every Instance() call.
    template <class T>
    static const void* TypeTag() {
        static constexpr char tag = 0;
        return &tag;
    }

    struct Entry {
        const void* type;
        // Null for the world's one object of its type; a field's address for an engine-local value.
        const void* key;
        std::shared_ptr<void> object;
    };

    template <class T>
    T& Keep(const void* key, std::shared_ptr<T> object) {
        T& kept = *object;
        m_entries.push_back({TypeTag<T>(), key, std::move(object)});
        return kept;
    }
    void* FindEntry(const void* type, const void* key) const;
    void Remove(const void* type);

    std::vector<Entry> m_entries;
};

}  // namespace engine
