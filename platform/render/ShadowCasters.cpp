/*
 * Tells whether the shadow map must be redrawn by writing its inputs into a byte list and
 * comparing that with the list kept from before. The order of batches and instances counts, so a
 * mere reordering is reported as a change too.
 */
#include "platform/render/ShadowCasters.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace render {

namespace {

template <class T>
void Append(std::vector<std::byte>& out, std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    const size_t at = out.size();
    out.resize(at + values.size_bytes());
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!values.empty()) {
        std::memcpy(out.data() + at, values.data(), values.size_bytes());
    }
}

template <class T>
void Append(std::vector<std::byte>& out, const T& value) {
    Append(out, std::span<const T>(&value, 1));
}

}  // namespace

bool CastsShadow(const MeshBatch& batch) {
    return !batch.blended && batch.mesh != BatchMesh::Shaft;
}

bool ShadowCasters::Changed(const SceneFrame& frame, const Matrix4& lightViewProjection) {
    m_current.clear();
    Append(m_current, lightViewProjection);
    Append(m_current, std::span<const OpeningInstance>(frame.Openings()));
    for (const MeshBatch& batch : frame.Batches()) {
        if (CastsShadow(batch) && !batch.instances.empty()) {
            Append(m_current, batch.mesh);
            Append(m_current, reinterpret_cast<std::uintptr_t>(batch.texture.get()));
            Append(m_current, std::span<const MeshInstance>(batch.instances));
        }
    }
    if (m_current == m_last) {
        return false;
    }
    // Keeps the new state and leaves the old buffer for reuse.
    std::swap(m_current, m_last);
    return true;
}

}  // namespace render
