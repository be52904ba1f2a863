/*
 * Turns a glTF document, as JSON text or in its binary form, into a template of nodes with meshes,
 * materials, textures and clips. `ImportModel` checks the raw document first, then lets tinygltf
 * parse it with file access cut off, and hands the result to a `ModelBuilder`. The builder makes
 * the nodes of one scene, dresses them with meshes and skins, and then makes the clips, reading
 * numbers through an `AccessorReader` that holds them against the buffers. Positions, rotations
 * and matrices are mirrored on x on their way in, and a fault found on the way ends in `Refuse`,
 * which throws.
 */
#include "platform/engine/assets/model_import.h"

#include "platform/engine/animator/animation_clip.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/transform.h"

#include <fmt/format.h>

// With its file access left out the glTF reader still names std::ofstream in its writers, without including it.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#define TINYGLTF_USE_CPP14
#include <tiny_gltf.h>

namespace qx::Engine {

namespace {

using Objects = std::vector<Ref<EngineObject>>;

/// No model reaches further than this; it keeps damaged counts from asking for all memory.
constexpr size_t MaxElements = 1 << 24;
/// All the numbers that one model's accessors may give, however often its meshes and clips read the same ones.
constexpr size_t MaxValuesRead = size_t(1) << 26;
/// The glTF library parses its JSON by recursion, one call for each level: a deeper document is refused before it.
constexpr int MaxNesting = 64;
/// The required extensions that the reader honours: quantized attributes are read as any other accessor.
constexpr std::string_view TakenExtensions[] = {"KHR_mesh_quantization"};

// It never returns, so the code after a failed check may rely on what was checked. The file's path
// goes in front of the reason.
[[noreturn]] void Refuse(const AssetSource& source, const std::string& reason) {
    throw ContentException(fmt::format("{}: {}", source.file.path, reason));
}

// glTF's space is right-handed, and negating x makes it left-handed: (1, 2, 3) becomes (-1, 2, 3).
// Positions, normals, rotations, matrices and clip values must all go through the same mirror, or
// the parts of a model no longer fit together.
Vector3 Mirrored(Vector3 point) {
    return {-point.x, point.y, point.z};
}

// A mirror on x keeps the sense of a turn about x and reverses turns about y and z. A quarter turn
// about y, (0, 0.71, 0, 0.71), becomes (0, -0.71, 0, 0.71).
Quaternion Mirrored(Quaternion rotation) {
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}

/// The same transformation, seen in the mirrored space.
Matrix4x4 Mirrored(const Matrix4x4& matrix) {
    // Mirroring before and after the matrix negates what lies in the first row or the first
    // column, but not the corner that is in both. Of the sixteen elements six change: the x of the
    // translation, element 12, is negated, while the x scale, element 0, stays.
    Matrix4x4 result = matrix;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if ((row == 0) != (column == 0))
                result.elements[column * 4 + row] = -result.elements[column * 4 + row];
    return result;
}

// Expects columns of unit length. Each branch divides by four times a different part of the
// quaternion, chosen so that this part is not near zero. The identity has trace 3, so s is 4 and w
// is 1. A half turn about x has trace -1 and takes the second branch, where s is 4 and x is 1.
Quaternion FromRotationColumns(Vector3 x, Vector3 y, Vector3 z) {
    const float trace = x.x + y.y + z.z;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
    } else if (x.x > y.y && x.x > z.z) {
        const float s = std::sqrt(1 + x.x - y.y - z.z) * 2;
        q = {s / 4, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const float s = std::sqrt(1 + y.y - x.x - z.z) * 2;
        q = {(y.x + x.y) / s, s / 4, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = std::sqrt(1 + z.z - x.x - y.y) * 2;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, s / 4, (x.y - y.x) / s};
    }
    // Takes away what rounding, or columns that were not quite at right angles, left over.
    return q.normalized();
}

/// Reads the elements of accessors, checking every offset against the buffers.
class AccessorReader {
public:
    // Both are kept by reference and must outlive the reader.
    AccessorReader(const tinygltf::Model& model, const AssetSource& source) : model(model), source(source) {}

    /// `width` numbers for each element, as floats (normalised integers scaled to 0 to 1).
    std::vector<float> Floats(int accessorIndex, int width) const {
        return Elements<float>(accessorIndex, width, [](const tinygltf::Accessor& accessor, const unsigned char* at) {
            return Component(accessor, at);
        });
    }

    /// Whole numbers, one for each element's each part.
    std::vector<uint32_t> Integers(int accessorIndex, int width) const {
        return Elements<uint32_t>(
            accessorIndex, width, [&](const tinygltf::Accessor& accessor, const unsigned char* at) {
                // Only the unsigned kinds of 8, 16 and 32 bits count as whole numbers. Joints or
                // indices stored as floats or signed numbers are refused and not rounded.
                const std::optional<uint32_t> value = Whole(accessor.componentType, at);
                if (!value)
                    Refuse(source, fmt::format("accessor {} does not hold whole numbers", accessorIndex));
                return *value;
            });
    }

    // Lets a caller compare counts before it reads. It checks the index but not yet the accessor's
    // data, which `Elements` does.
    size_t Count(int accessorIndex) const {
        if (accessorIndex < 0 || static_cast<size_t>(accessorIndex) >= model.accessors.size())
            Refuse(source, fmt::format("there is no accessor {}", accessorIndex));
        return model.accessors[accessorIndex].count;
    }

private:
    // Where a run of elements starts, and how many bytes lie between the starts of two neighbours.
    // It points into the model's buffer, so it holds only while the model is unchanged.
    struct Place {
        const unsigned char* bytes;
        size_t stride;
    };

    template <class T>
    static T Load(const unsigned char* at) {
        // Copied byte by byte, since an offset in a file need not be aligned for the type, and
        // reading through a cast pointer would be undefined.
        T value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }

    static float Component(const tinygltf::Accessor& accessor, const unsigned char* at) {
        switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return Load<float>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return accessor.normalized ? *at / 255.0f : *at;
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            // Signed kinds have one more value below zero than above: -128 / 127 is about -1.008,
            // which is raised to -1. The 16-bit case below does the same.
            return accessor.normalized ? std::max(Load<int8_t>(at) / 127.0f, -1.0f) : Load<int8_t>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return accessor.normalized ? Load<uint16_t>(at) / 65535.0f : Load<uint16_t>(at);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return accessor.normalized ? std::max(Load<int16_t>(at) / 32767.0f, -1.0f) : Load<int16_t>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            // A float holds whole numbers exactly only up to 2^24, so larger ones are rounded
            // here. Indices go through `Whole`, which keeps them exact.
            return static_cast<float>(Load<uint32_t>(at));
        default:
            return 0;
        }
    }

    // Also reads the indices of sparse parts, where an empty result leads to a refusal.
    static std::optional<uint32_t> Whole(int componentType, const unsigned char* at) {
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *at;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return Load<uint16_t>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return Load<uint32_t>(at);
        default:
            return {};
        }
    }

    /// The elements of an accessor: those of its view, or zeros without one, then those that its sparse part
    /// replaces.
    template <class T, class ReadOne>
    std::vector<T> Elements(int index, int width, const ReadOne& readOne) const {
        if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
            Refuse(source, fmt::format("there is no accessor {}", index));
        const tinygltf::Accessor& accessor = model.accessors[index];
        // tinygltf gives -1 for a component type or element type that it does not know, and both
        // cases are caught by the checks below. The requested width must match exactly: asking for
        // 3 numbers of a four-part accessor is refused.
        const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int parts = tinygltf::GetNumComponentsInType(accessor.type);
        if (size <= 0 || parts != width || accessor.count > MaxElements ||
            (accessor.bufferView < 0 && !accessor.sparse.isSparse))
            Refuse(source, fmt::format("accessor {} is not of the kind that its use needs", index));
        // Each accessor fits its buffer, but meshes and clips may read the same large one again and again.
        valuesRead += accessor.count * parts;
        // Checked before the vector below is made, so a refused accessor costs no memory. The
        // total counts single numbers: 100,000 matrices take 1,600,000 of it. Reading one accessor
        // twice counts twice.
        if (valuesRead > MaxValuesRead)
            Refuse(source, fmt::format("its accessors give more than {} numbers in all", MaxValuesRead));
        // The vector starts out as zeros, which are the base values of a sparse accessor that has
        // no view.
        std::vector<T> values(accessor.count * width);
        // Elements are stored without gaps, whatever the stride in the buffer: part 1 of element 2
        // at width 3 goes to place 7.
        const auto readElement = [&](const unsigned char* bytes, size_t element) {
            for (int part = 0; part < width; ++part)
                values[element * width + part] = readOne(accessor, bytes + part * size);
        };
        if (accessor.bufferView >= 0) {
            const Place place = Locate(index, accessor.bufferView, accessor.byteOffset, accessor.count, size * parts);
            for (size_t element = 0; element < accessor.count; ++element)
                readElement(place.bytes + element * place.stride, element);
        }
        if (!accessor.sparse.isSparse)
            return values;
        const auto& sparse = accessor.sparse;
        const int indexSize = tinygltf::GetComponentSizeInBytes(sparse.indices.componentType);
        // The counts and offsets here are signed in tinygltf, so negative ones must be caught
        // before they are converted to `size_t`, where they would become huge.
        if (sparse.count < 0 || static_cast<size_t>(sparse.count) > accessor.count || indexSize <= 0 ||
            sparse.indices.byteOffset < 0 || sparse.values.byteOffset < 0)
            Refuse(source, fmt::format("the sparse part of accessor {} is not of the kind that its use needs", index));
        const auto count = static_cast<size_t>(sparse.count);
        const Place indices = Locate(index, sparse.indices.bufferView, sparse.indices.byteOffset, count, indexSize);
        const Place replaced = Locate(index, sparse.values.bufferView, sparse.values.byteOffset, count, size * parts);
        // The base values are in place by now, and the sparse ones overwrite them. The element
        // number comes from the file, so it is checked before it is used as a place in `values`.
        for (size_t k = 0; k < count; ++k) {
            const std::optional<uint32_t> element = Whole(sparse.indices.componentType, indices.bytes + k * indexSize);
            if (!element || *element >= accessor.count)
                Refuse(source,
                       fmt::format("the sparse part of accessor {} changes an element that it does not have", index));
            readElement(replaced.bytes + k * replaced.stride, *element);
        }
        return values;
    }

    /// Where `count` elements of `element` bytes lie in a view, after `offset` bytes of it.
    Place Locate(int accessor, int viewIndex, size_t offset, size_t count, size_t element) const {
        if (viewIndex < 0 || static_cast<size_t>(viewIndex) >= model.bufferViews.size())
            Refuse(source, fmt::format("accessor {} names a missing buffer view", accessor));
        const tinygltf::BufferView& view = model.bufferViews[viewIndex];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
            Refuse(source, fmt::format("accessor {} has no buffer", accessor));
        const std::vector<unsigned char>& buffer = model.buffers[view.buffer].data;
        // A stride of 0 means that the elements follow one another without gaps.
        const size_t stride = view.byteStride ? view.byteStride : element;
        // The last element needs its own bytes but no full stride. Three elements of 12 bytes with
        // a stride of 16, after an offset of 4, need 4 + 32 + 12 = 48 bytes. An accessor without
        // elements needs none.
        const size_t needed = count == 0 ? 0 : offset + stride * (count - 1) + element;
        // The order matters: the view's offset is compared with the buffer before it is subtracted
        // from its size, so the subtraction cannot wrap round below zero.
        if (stride < element || offset > view.byteLength || view.byteOffset > buffer.size() ||
            view.byteLength > buffer.size() - view.byteOffset || needed > view.byteLength)
            Refuse(source, fmt::format("accessor {} reaches beyond buffer view {}", accessor, viewIndex));
        return {buffer.data() + view.byteOffset + offset, stride};
    }

    const tinygltf::Model& model;
    const AssetSource& source;
    // Mutable, so that reads can stay const and still be counted. One builder uses one reader,
    // which makes this the total for the whole model.
    mutable size_t valuesRead = 0;
};

// Builds the objects of one model in one call of `Build`. What it makes goes into `objects`, which
// owns it until `Build` hands the list over. If something throws before that, the destructor finds
// the list still full and destroys what is in it.
class ModelBuilder {
public:
    ModelBuilder(const tinygltf::Model& model, const AssetSource& source)
        : model(model), source(source), read(model, source) {}
    // A copy would hold the same objects, and both destructors would destroy them.
    ModelBuilder(const ModelBuilder&) = delete;
    ModelBuilder& operator=(const ModelBuilder&) = delete;
    /// What a refused model made goes with it: its nodes hold one another, and would live on unseen.
    ~ModelBuilder() {
        for (const Ref<EngineObject>& unfinished : objects)
            EngineObject::DestroyImmediate(unfinished);
    }

    Objects Build() {
        const Ref<SceneObject> root = New<SceneObject>(StemOf(source.file.path), SceneObject::AsTemplate());
        // The root goes in first, because the first object of a file is its main one. It is there
        // before any node is made, so a refusal takes the partial tree with it.
        objects.push_back(root);
        // Indexed as in the model. A place that stays null marks a node that the chosen scene does
        // not reach.
        nodes.assign(model.nodes.size(), nullptr);
        // Without a default scene the first one is used. A model without scenes gives a root with
        // no nodes below it.
        const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
        if (static_cast<size_t>(sceneIndex) < model.scenes.size())
            for (const int node : model.scenes[sceneIndex].nodes)
                MakeNode(node, root->transform(), 0);
        // A second pass, because a skin may name joints anywhere in the scene, and those nodes
        // must exist before any of them is dressed.
        for (size_t node = 0; node < model.nodes.size(); ++node)
            if (nodes[node])
                Dress(static_cast<int>(node));
        for (const tinygltf::Animation& animation : model.animations)
            objects.push_back(MakeClip(animation, *root->transform()));
        // Empties `objects`, so the destructor has nothing left to destroy after a success.
        return std::exchange(objects, {});
    }

private:
    // A node may be reached only once. Since its place is filled before its children are visited,
    // a loop such as 0, 1, 0 finds node 0 taken and is refused. The depth check also bounds this
    // recursion.
    void MakeNode(int index, const Ref<Transform>& parent, int depth) {
        if (index < 0 || static_cast<size_t>(index) >= model.nodes.size() || nodes[index])
            Refuse(source, fmt::format("node {} is missing or used twice", index));
        if (depth >= Transform::MaxDepth)
            Refuse(source, "the nodes nest too deeply");
        const tinygltf::Node& node = model.nodes[index];
        const Ref<SceneObject> object =
            New<SceneObject>(node.name.empty() ? fmt::format("node{}", index) : node.name, SceneObject::AsTemplate());
        object->transform()->SetParent(parent, false);
        nodes[index] = object;
        const Ref<Transform> transform = object->transform();
        if (node.matrix.size() == 16) {
            Matrix4x4 matrix;
            std::ranges::transform(node.matrix, matrix.elements.begin(), [](double value) { return float(value); });
            // Mirrored before it is taken apart, so the position, rotation and scale below are
            // already those of the engine's space.
            matrix = Mirrored(matrix);
            // Elements are stored column by column. The first three columns are the scaled axes,
            // and column 3 is the translation.
            const auto column = [&](int c) {
                return Vector3(matrix.elements[c * 4], matrix.elements[c * 4 + 1], matrix.elements[c * 4 + 2]);
            };
            const Vector3 scale{column(0).magnitude(), column(1).magnitude(), column(2).magnitude()};
            transform->localPosition(column(3));
            // An axis of length zero has no direction, and dividing by it would spoil the
            // rotation. Such a node keeps its initial rotation and still gets its scale.
            if (scale.x > 0 && scale.y > 0 && scale.z > 0)
                transform->localRotation(
                    FromRotationColumns(column(0) / scale.x, column(1) / scale.y, column(2) / scale.z));
            transform->localScale(scale);
        } else {
            if (node.translation.size() == 3)
                transform->localPosition(Mirrored(
                    Vector3(float(node.translation[0]), float(node.translation[1]), float(node.translation[2]))));
            // The file's quaternion may be slightly off unit length, so it is normalised before
            // use.
            if (node.rotation.size() == 4)
                transform->localRotation(Mirrored(Quaternion(float(node.rotation[0]), float(node.rotation[1]),
                                                             float(node.rotation[2]), float(node.rotation[3]))
                                                      .normalized()));
            // Not mirrored: a size along an axis is the same on both sides of the mirror.
            if (node.scale.size() == 3)
                transform->localScale({float(node.scale[0]), float(node.scale[1]), float(node.scale[2])});
        }
        for (const int child : node.children)
            MakeNode(child, transform, depth + 1);
    }

    // Gives a node its mesh. A node without one stays a bare transform, which may still serve as a
    // joint or a parent.
    void Dress(int index) {
        const tinygltf::Node& node = model.nodes[index];
        if (node.mesh < 0)
            return;
        if (static_cast<size_t>(node.mesh) >= model.meshes.size())
            Refuse(source, fmt::format("node {} names a missing mesh", index));
        const auto [mesh, materials] = MeshOf(node.mesh);
        const Ref<SceneObject>& object = nodes[index];
        // Without a skin the mesh is drawn by a plain renderer. The skinned path below needs bones
        // and bind poses as well.
        if (node.skin < 0) {
            object->AddComponent<MeshFilter>()->sharedMesh = mesh;
            object->AddComponent<MeshRenderer>()->sharedMaterials(Array<Ref<Material>>(materials));
            return;
        }
        if (static_cast<size_t>(node.skin) >= model.skins.size())
            Refuse(source, fmt::format("node {} names a missing skin", index));
        const tinygltf::Skin& skin = model.skins[node.skin];
        // Kept in the order of the skin's joints, because the joint numbers in the vertex weights
        // count along that list and not along the model's nodes.
        std::vector<Ref<Transform>> bones;
        for (const int joint : skin.joints) {
            if (joint < 0 || static_cast<size_t>(joint) >= nodes.size() || !nodes[joint])
                Refuse(source, fmt::format("skin {} names a joint that is not in the scene", node.skin));
            bones.push_back(nodes[joint]->transform());
        }
        // Bind poses belong to the mesh, which several nodes may share. The first skin that brings
        // some sets them, and later nodes with the same mesh leave them as they are.
        if (skin.inverseBindMatrices >= 0 && mesh->BindPoses().empty()) {
            const std::vector<float> values = read.Floats(skin.inverseBindMatrices, 16);
            // Each joint needs one matrix of 16 numbers: three joints need 48. Copying without
            // this check would run past the values.
            if (values.size() != bones.size() * 16)
                Refuse(source, fmt::format("skin {} has not one bind pose for each joint", node.skin));
            std::vector<Matrix4x4> poses(bones.size());
            for (size_t bone = 0; bone < bones.size(); ++bone) {
                std::copy_n(values.begin() + static_cast<ptrdiff_t>(bone * 16), 16, poses[bone].elements.begin());
                poses[bone] = Mirrored(poses[bone]);
            }
            mesh->bindposes(Array<Matrix4x4>(poses));
        }
        const Ref<SkinnedMeshRenderer> renderer = object->AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh(mesh);
        renderer->bones(Array<Ref<Transform>>(bones));
        // The skin's own skeleton node comes first, then its first joint. If neither gives a node
        // of the scene, the root bone is left unset.
        const int top = skin.skeleton >= 0 ? skin.skeleton : (skin.joints.empty() ? -1 : skin.joints.front());
        if (top >= 0 && static_cast<size_t>(top) < nodes.size() && nodes[top])
            renderer->rootBone = nodes[top]->transform();
        renderer->sharedMaterials(Array<Ref<Material>>(materials));
    }

    /// Each primitive becomes a part of one mesh, drawn with its own material.
    std::pair<Ref<Mesh>, std::vector<Ref<Material>>> MeshOf(int index) {
        // Nodes that name the same mesh share one object, and its accessors are not read again.
        if (const auto made = meshes.find(index); made != meshes.end())
            return made->second;
        // This local hides the member of the same name, so refusals in this method must use
        // `this->source`.
        const tinygltf::Mesh& source = model.meshes[index];
        std::vector<Vector3> positions, normals;
        std::vector<Vector2> uvs;
        std::vector<Color32> colours;
        std::vector<BoneWeight> weights;
        std::vector<std::vector<int>> parts;
        std::vector<Ref<Material>> materials;
        bool hasColours = false, hasWeights = false;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            // Strips, fans, lines and points are refused, since the code below takes the corners
            // three at a time.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
                Refuse(this->source, fmt::format("mesh {} has a part that is not made of triangles", index));
            // A missing attribute gives -1, so one test for a negative index covers both absence
            // and a bad number.
            const auto attribute = [&](const char* name) {
                const auto found = primitive.attributes.find(name);
                return found == primitive.attributes.end() ? -1 : found->second;
            };
            if (attribute("POSITION") < 0)
                Refuse(this->source, fmt::format("mesh {} has a part without positions", index));
            // The vertices of the earlier parts. All parts share one set of vertex arrays, so the
            // indices of this part are moved up by it: after a part of 24 vertices, corner 5
            // becomes 29.
            const size_t first = positions.size();
            const std::vector<float> points = read.Floats(attribute("POSITION"), 3);
            const size_t count = points.size() / 3;
            if (first + count > MaxElements)
                Refuse(this->source, fmt::format("mesh {} is too large", index));
            for (size_t i = 0; i < count; ++i)
                positions.push_back(Mirrored(Vector3(points[i * 3], points[i * 3 + 1], points[i * 3 + 2])));
            // Brings a channel to the length of `positions`, filling this part's stretch with the
            // fallback. Every channel goes through it for every part, even where the attribute is
            // absent; otherwise the values of the next part would land on the wrong vertices.
            const auto fill = [&](auto& channel, const auto& fallback, size_t each) {
                channel.resize(first + count, fallback);
                (void)each;
            };
            // An attribute whose count differs from that of the positions is passed over like one
            // that is absent. The same holds for the texture coordinates, colours and weights
            // below.
            if (const int normal = attribute("NORMAL"); normal >= 0 && read.Count(normal) == count) {
                const std::vector<float> values = read.Floats(normal, 3);
                fill(normals, Vector3(), 3);
                for (size_t i = 0; i < count; ++i)
                    normals[first + i] = Mirrored(Vector3(values[i * 3], values[i * 3 + 1], values[i * 3 + 2]));
            } else {
                fill(normals, Vector3(), 3);
            }
            fill(uvs, Vector2(), 2);
            if (const int uv = attribute("TEXCOORD_0"); uv >= 0 && read.Count(uv) == count) {
                const std::vector<float> values = read.Floats(uv, 2);
                // glTF counts v from the top of the picture, and the engine gets it from the
                // bottom: 0.25 becomes 0.75.
                for (size_t i = 0; i < count; ++i)
                    uvs[first + i] = {values[i * 2], 1 - values[i * 2 + 1]};
            }
            // White is what a part without colours gets when another part of the mesh has some.
            fill(colours, Color32{255, 255, 255, 255}, 4);
            if (const int colour = attribute("COLOR_0"); colour >= 0 && read.Count(colour) == count) {
                hasColours = true;
                // Colours may have three or four numbers, and with three the alpha becomes 255.
                // `Count` above has already checked the index that is used here. Any other width
                // is refused by `Floats`, which is asked for 4.
                const int width = tinygltf::GetNumComponentsInType(model.accessors[colour].type);
                const std::vector<float> values = read.Floats(colour, width == 3 ? 3 : 4);
                for (size_t i = 0; i < count; ++i) {
                    // Clamped first, so that a value outside 0 to 1 cannot wrap round in the byte:
                    // 0.5 gives 128, and 1.7 gives 255.
                    const auto byte = [](float value) {
                        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
                    };
                    const float* c = &values[i * (width == 3 ? 3 : 4)];
                    colours[first + i] = {byte(c[0]), byte(c[1]), byte(c[2]), width == 3 ? uint8_t(255) : byte(c[3])};
                }
            }
            fill(weights, BoneWeight(), 4);
            // Joints are of use only with their weights, so both must be there and match the
            // positions. Otherwise this part keeps the default weights.
            if (const int joints = attribute("JOINTS_0"), weight = attribute("WEIGHTS_0");
                joints >= 0 && weight >= 0 && read.Count(joints) == count && read.Count(weight) == count) {
                hasWeights = true;
                const std::vector<uint32_t> bones = read.Integers(joints, 4);
                const std::vector<float> shares = read.Floats(weight, 4);
                for (size_t i = 0; i < count; ++i) {
                    BoneWeight& w = weights[first + i];
                    const auto bone = [&](int k) {
                        // The minimum is taken while the number is still unsigned, so a very large
                        // one cannot turn into a negative bone.
                        return static_cast<int>(std::min<uint32_t>(bones[i * 4 + k], 1023));
                    };
                    w = {bone(0),       bone(1),           bone(2),           bone(3),
                         shares[i * 4], shares[i * 4 + 1], shares[i * 4 + 2], shares[i * 4 + 3]};
                }
            }
            std::vector<int>& part = parts.emplace_back();
            // The cap keeps the sum within an int: `first` and the corner are each at most 2^24. A
            // part without indices uses its vertices in order, three for each triangle.
            if (primitive.indices >= 0) {
                for (const uint32_t corner : read.Integers(primitive.indices, 1))
                    part.push_back(static_cast<int>(first + std::min<uint32_t>(corner, MaxElements)));
            } else {
                for (size_t i = 0; i < count; ++i)
                    part.push_back(static_cast<int>(first + i));
            }
            // The mirror turns the format's counter-clockwise fronts into our clockwise ones only if each triangle
            // is also walked the other way round.
            for (size_t corner = 0; corner + 2 < part.size(); corner += 3)
                std::swap(part[corner + 1], part[corner + 2]);
            // Added once for each part, even when it is null, so that materials and parts keep the
            // same numbers.
            materials.push_back(MaterialOf(primitive.material));
        }
        const Ref<Mesh> mesh = New<Mesh>();
        mesh->name(source.name.empty() ? fmt::format("mesh{}", index) : source.name);
        mesh->vertices(Array<Vector3>(positions));
        mesh->normals(Array<Vector3>(normals));
        mesh->uv(Array<Vector2>(uvs));
        // Colours and weights are given to the mesh only if at least one part had them. Otherwise
        // the arrays hold nothing but fallbacks and are dropped.
        if (hasColours)
            mesh->colors32(Array<Color32>(colours));
        if (hasWeights)
            mesh->boneWeights(Array<BoneWeight>(weights));
        // A mesh without primitives still gets one part, which stays empty.
        mesh->subMeshCount(std::max<int>(1, static_cast<int>(parts.size())));
        for (size_t part = 0; part < parts.size(); ++part)
            mesh->SetTriangles(Array<int>(parts[part]), static_cast<int>(part));
        // From here on the mesh is destroyed if a later step refuses the model, and handed out
        // with it otherwise.
        objects.push_back(mesh);
        return meshes[index] = {mesh, materials};
    }

    // A primitive without a material, or with an index that the model does not have, gets none.
    // This is not a reason to refuse the model.
    Ref<Material> MaterialOf(int index) {
        if (index < 0 || static_cast<size_t>(index) >= model.materials.size())
            return nullptr;
        if (const auto made = materials.find(index); made != materials.end())
            return made->second;
        const tinygltf::Material& description = model.materials[index];
        Ref<Material> material;
        // A material named by an asset path is that asset.
        if (description.name.starts_with("Assets/") && source.file.resolveAsset)
            material = TryCast<Material>(source.file.resolveAsset(description.name, TypeOf<Material>()));
        if (!material) {
            // If "Standard" is not found, the built-in unlit shader takes its place.
            Ref<Shader> shader = Shader::Find("Standard");
            material = New<Material>(shader ? shader : Shader::Find(BuiltInShaders::Unlit));
            material->name(description.name.empty() ? fmt::format("material{}", index) : description.name);
            const std::vector<double>& colour = description.pbrMetallicRoughness.baseColorFactor;
            if (colour.size() == 4)
                material->color({float(colour[0]), float(colour[1]), float(colour[2]), float(colour[3])});
            if (const int texture = description.pbrMetallicRoughness.baseColorTexture.index; texture >= 0)
                material->mainTexture(TextureOf(texture));
            // Only materials made here join `objects`. One that was found by its path belongs to
            // whoever loaded it, and must not be destroyed when this model is refused.
            objects.push_back(material);
        }
        return materials[index] = material;
    }

    // Expects an index of at least zero, which `MaterialOf` has tested; only the upper end is
    // checked here.
    Ref<Texture2D> TextureOf(int index) {
        if (static_cast<size_t>(index) >= model.textures.size())
            Refuse(source, fmt::format("there is no texture {}", index));
        const int image = model.textures[index].source;
        if (image < 0 || static_cast<size_t>(image) >= model.images.size())
            Refuse(source, fmt::format("texture {} has no picture", index));
        // Kept by picture and not by texture, so two textures that show the same picture share one
        // object.
        if (const auto made = textures.find(image); made != textures.end())
            return made->second;
        const tinygltf::Image& picture = model.images[image];
        std::vector<uint8_t> bytes;
        // A picture inside a buffer is cut out of it here. One that was written into the document
        // as text has its bytes in `image`, where `KeepPictureBytes` put them.
        if (picture.bufferView >= 0 && static_cast<size_t>(picture.bufferView) < model.bufferViews.size()) {
            const tinygltf::BufferView& view = model.bufferViews[picture.bufferView];
            if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
                Refuse(source, fmt::format("picture {} has no buffer", image));
            const std::vector<unsigned char>& buffer = model.buffers[view.buffer].data;
            // The offset is compared first, so the subtraction after it cannot wrap round.
            if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
                Refuse(source, fmt::format("picture {} reaches beyond its buffer", image));
            bytes.assign(buffer.begin() + static_cast<ptrdiff_t>(view.byteOffset),
                         buffer.begin() + static_cast<ptrdiff_t>(view.byteOffset + view.byteLength));
        } else if (picture.image.empty() && !picture.uri.empty()) {
            Refuse(source,
                   fmt::format("the file \"{}\" of picture {} was not found: a model's pictures must be inside it",
                               picture.uri, image));
        } else {
            bytes = picture.image;
        }
        const Ref<Texture2D> texture = New<Texture2D>(1, 1);
        texture->name(picture.name.empty() ? fmt::format("{} picture {}", StemOf(source.file.path), image)
                                           : picture.name);
        if (!texture->LoadImage(Bytes(std::move(bytes))))
            Refuse(source, fmt::format("picture {} cannot be decoded", image));
        objects.push_back(texture);
        return textures[image] = texture;
    }

    /// Made once for each node: a model may have many channels, each of a node two hundred levels down.
    const std::string& PathOf(int node, const Transform& root) {
        // A reference into an unordered map stays valid when other entries are added, so callers
        // may hold the result. An empty string means that the path has not been made yet.
        std::string& path = paths[node];
        if (!path.empty())
            return path;
        std::vector<std::string> steps;
        // Walks up from the node and stops before the root, whose name is left out. The steps come
        // out in reverse and are joined backwards: a "leg" below "hips" gives "hips/leg".
        for (Ref<Transform> step = nodes[node]->transform(); step && step.Get() != &root; step = step->parent())
            steps.push_back(step->sceneObject()->name());
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
            path.append(path.empty() ? "" : "/").append(*step);
        return path;
    }

    // Each channel becomes one curve, which names its node by the path from the root. All nodes
    // must have been made and named before this.
    Ref<AnimationClip> MakeClip(const tinygltf::Animation& animation, const Transform& root) {
        const Ref<AnimationClip> clip = New<AnimationClip>();
        clip->name(animation.name.empty() ? StemOf(source.file.path) : animation.name);
        std::vector<TransformCurve> curves;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            if (channel.target_node < 0 || static_cast<size_t>(channel.target_node) >= nodes.size() ||
                !nodes[channel.target_node] || channel.sampler < 0 ||
                static_cast<size_t>(channel.sampler) >= animation.samplers.size())
                Refuse(source, fmt::format("the animation \"{}\" names a missing node or sampler", animation.name));
            const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
            // Channels for anything else, such as morph weights, are skipped, and the rest of the
            // clip still loads.
            const auto property = channel.target_path == "translation" ? AnimatedProperty::localPosition
                                  : channel.target_path == "rotation"  ? AnimatedProperty::localRotation
                                  : channel.target_path == "scale"     ? AnimatedProperty::localScale
                                                                       : std::optional<AnimatedProperty>();
            if (!property)
                continue;
            const int width = *property == AnimatedProperty::localRotation ? 4 : 3;
            std::vector<float> times = read.Floats(sampler.input, 1);
            std::vector<float> values = read.Floats(sampler.output, width);
            // A cubic spline stores three values for each key: the incoming tangent, the value and
            // the outgoing tangent. Two keys of a position give 18 numbers, of which 3 to 5 and 12
            // to 14 are kept. The tangents are dropped.
            if (sampler.interpolation == "CUBICSPLINE" && values.size() == times.size() * width * 3) {
                // Keep the values between the tangents.
                std::vector<float> middle;
                for (size_t key = 0; key < times.size(); ++key)
                    middle.insert(middle.end(), values.begin() + static_cast<ptrdiff_t>((key * 3 + 1) * width),
                                  values.begin() + static_cast<ptrdiff_t>((key * 3 + 2) * width));
                values = std::move(middle);
            }
            // The same mirror as for the nodes, done in place: x for positions, y and z for
            // rotations. Scales pass unchanged. Without it an animated node would jump to the
            // other side as soon as the clip plays.
            for (size_t key = 0; key * width < values.size(); ++key) {
                float* v = &values[key * width];
                if (*property == AnimatedProperty::localPosition)
                    v[0] = -v[0];
                else if (*property == AnimatedProperty::localRotation)
                    v[1] = -v[1], v[2] = -v[2];
            }
            curves.push_back({PathOf(channel.target_node, root), *property, Array<float>(times), Array<float>(values)});
        }
        clip->curves(Array<TransformCurve>(curves));
        // The length is that of the curves the clip kept: one it refused may end at an endless time, which would
        // hold a state that plays the clip for ever.
        float length = 0;
        for (const AnimationClip::PropertyKeys& curve : clip->TransformKeys())
            length = std::max(length, curve.keys.times.back());
        clip->length = length;
        return clip;
    }

    // The model and the source are held by reference, and both must outlive the builder.
    const tinygltf::Model& model;
    const AssetSource& source;
    AccessorReader read;
    Objects objects;
    // By node index of the model, null for nodes outside the scene. Skins and clips look their
    // targets up here.
    std::vector<Ref<SceneObject>> nodes;
    std::unordered_map<int, std::string> paths;
    std::unordered_map<int, std::pair<Ref<Mesh>, std::vector<Ref<Material>>>> meshes;
    std::unordered_map<int, Ref<Material>> materials;
    // By the index of the picture; the maps above go by the index of the node, mesh or material.
    std::unordered_map<int, Ref<Texture2D>> textures;
};

/// A whole number of at least zero, or `fallback` where the object does not have the key.
std::optional<uint64_t> WholeField(const nlohmann::json& object, const char* key,
                                   std::optional<uint64_t> fallback = {}) {
    // The fallback stands in only for a missing key. A key with a wrong value gives nothing even
    // then: 12 and 12.0 give 12, while -1, 12.5 and "12" give none, which the callers refuse.
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    if (found->is_number_unsigned())
        return found->get<uint64_t>();
    // The range is tested before the cast, because converting a double that does not fit the whole
    // type is undefined.
    if (found->is_number_float() && found->get<double>() >= 0 && found->get<double>() < 0x1p63 &&
        std::floor(found->get<double>()) == found->get<double>())
        return static_cast<uint64_t>(found->get<double>());
    return {};
}

/// The JSON of a binary model, after its header has been checked against the file.
std::string_view JsonOfBinary(const AssetSource& source) {
    const std::string& bytes = source.file.text;
    const auto word = [&](size_t at) {
        uint32_t value;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return value;
    };
    // The file header takes 12 bytes and the header of the first chunk 8, so from here on the
    // words at 4, 8, 12 and 16 can be read.
    if (bytes.size() < 20)
        Refuse(source, "it is too short for a binary glTF model");
    if (const uint32_t version = word(4); version != 2)
        Refuse(source,
               fmt::format("it is a binary glTF model of version {}, and the reader takes only version 2", version));
    // A file may be longer than its header says, but not shorter.
    if (const uint32_t total = word(8); total > bytes.size())
        Refuse(source,
               fmt::format("it is cut short: its header gives {} bytes, and the file has {}", total, bytes.size()));
    const uint32_t length = word(12);
    // The size is known to be at least 20 by now, so the subtraction cannot wrap round.
    if (word(16) != 0x4E4F534A || length > bytes.size() - 20)
        Refuse(source, "its JSON chunk is missing or reaches beyond the file");
    return std::string_view(bytes).substr(20, length);
}

// Counts brackets without parsing, so it needs no recursion of its own. It does not judge whether
// they match, which is left to the parser. The 64th level still passes, and the 65th is refused.
void CheckNesting(const AssetSource& source, std::string_view json) {
    int depth = 0;
    bool inText = false;
    for (size_t at = 0; at < json.size(); ++at) {
        const char c = json[at];
        if (inText) {
            // Skips the character after a backslash, so an escaped quote does not end the text.
            // Otherwise brackets inside a text would be counted, or real ones missed.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxNesting)
                Refuse(source, fmt::format("its JSON nests deeper than {} levels", MaxNesting));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

/// The glTF library believes the version, the lengths, offsets and indices that a document gives, and reads
/// pictures through them as it parses: those words are checked here first, so that it never reads outside a buffer.
void CheckDocument(const AssetSource& source, std::string_view json) {
    CheckNesting(source, json);
    // Only what these entries hold is read here. The others keep their kind, array or object, but not what is in
    // them: the nodes, accessors and meshes of a large model would make a large document for nothing.
    static constexpr std::string_view readLists[] = {"asset", "extensionsRequired", "buffers", "bufferViews", "images"};
    std::string entry;
    const auto keepRead = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // Depth 1 holds the document's own keys, and depth 2 what lies directly in one of them, so
        // `entry` is the key that the current value belongs to. An element of "nodes" is dropped
        // with all that is in it, while one of "buffers" is kept.
        if (depth == 1 && event == Event::key)
            entry = parsed.get<std::string>();
        return depth != 2 || event == Event::object_end || event == Event::array_end ||
               std::ranges::find(readLists, entry) != std::end(readLists);
    };
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // is not an object.
    const nlohmann::json document = nlohmann::json::parse(json, keepRead, false);
    // The glTF library says what is wrong with a document that is not JSON.
    if (!document.is_object())
        return;
    // A key that is missing or holds no array gives an empty list, so there is nothing to check
    // for it.
    const auto list = [&](const char* key) {
        const auto found = document.find(key);
        return found != document.end() && found->is_array() ? *found : nlohmann::json::array();
    };
    // Version 1 keeps its meshes, nodes and buffers in objects by name, where version 2 has arrays.
    const auto asset = document.find("asset");
    const auto version = asset != document.end() && asset->is_object() ? asset->find("version") : asset;
    // A version counts as old unless it is a string that starts with "2": "2.0" passes, and "1.0"
    // or a bare number does not. A document without a version passes unless one of the named lists
    // is an object.
    const bool isOld = (asset != document.end() && asset->is_object() && version != asset->end() &&
                        !(version->is_string() && version->get<std::string>().starts_with("2"))) ||
                       std::ranges::any_of(
                           std::initializer_list<const char*>{"nodes", "meshes", "accessors", "buffers", "bufferViews"},
                           [&](const char* key) { return document.contains(key) && document[key].is_object(); });
    if (isOld)
        Refuse(source, fmt::format("it is a glTF model of version {}, and the reader takes only version 2.0",
                                   asset != document.end() && asset->is_object() && version != asset->end()
                                       ? (version->is_string() ? version->get<std::string>() : version->dump())
                                       : "1"));
    // A required extension changes how the data must be read, so an unknown one is refused and not
    // ignored.
    for (const nlohmann::json& extension : list("extensionsRequired"))
        if (!extension.is_string() ||
            std::ranges::find(TakenExtensions, extension.get<std::string>()) == std::end(TakenExtensions))
            Refuse(source, fmt::format("it needs the extension {}, which the reader does not support",
                                       extension.is_string() ? extension.get<std::string>() : extension.dump()));

    // These are the lengths that the document claims. `Locate` and `TextureOf` later check again,
    // against the bytes that were really read.
    std::vector<uint64_t> lengths;
    for (const nlohmann::json& buffer : list("buffers")) {
        const std::optional<uint64_t> length = buffer.is_object() ? WholeField(buffer, "byteLength") : std::nullopt;
        if (!length || *length == 0)
            Refuse(source, fmt::format("buffer {} has no length", lengths.size()));
        lengths.push_back(*length);
    }
    size_t index = 0;
    for (const nlohmann::json& view : list("bufferViews")) {
        const std::optional<uint64_t> buffer = view.is_object() ? WholeField(view, "buffer") : std::nullopt;
        if (!buffer || *buffer >= lengths.size())
            Refuse(source, fmt::format("buffer view {} names no buffer of the model", index));
        const std::optional<uint64_t> offset = WholeField(view, "byteOffset", 0),
                                      length = WholeField(view, "byteLength");
        // In a buffer of 100 bytes, a view at 90 with a length of 20 is refused, since only 10
        // remain. Subtracting avoids the sum of offset and length, which could overflow. A missing
        // offset counts as 0, but a missing length is refused.
        if (!offset || !length || *offset > lengths[*buffer] || *length > lengths[*buffer] - *offset)
            Refuse(source, fmt::format("buffer view {} reaches beyond buffer {}, of {} bytes", index, *buffer,
                                       lengths[*buffer]));
        ++index;
    }
    index = 0;
    for (const nlohmann::json& image : list("images")) {
        const auto uri = image.is_object() ? image.find("uri") : image.end();
        if (uri != image.end() && uri->is_string()) {
            const std::string& text = uri->get_ref<const std::string&>();
            // Looks for anything after the comma but padding and white space:
            // "data:image/png;base64,==" is empty. Without a comma the search starts at the front,
            // finds the "d", and leaves the text to the parser.
            if (text.starts_with("data:") && text.find_first_not_of("=\r\n ", text.find(',') + 1) == std::string::npos)
                Refuse(source, fmt::format("picture {} is empty", index));
        }
        ++index;
    }
}

/// Pictures are decoded by the engine when the textures are made; the reader only keeps their bytes.
bool KeepPictureBytes(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                      int size, void*) {
    // Copied, so that the picture has bytes of its own for `TextureOf` to decode later.
    image->image.assign(bytes, bytes + size);
    return true;
}

/// A model file may not reach outside itself.
bool NoFile(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
    if (error)
        *error = fmt::format("the model names the outside file \"{}\", which is not read", path);
    return false;
}

}

Objects ImportModel(const AssetSource& source) {
    tinygltf::TinyGLTF loader;
    // The callbacks must be set before the parse, as pictures and files are met during it.
    loader.SetImageLoader(KeepPictureBytes, nullptr);
    // No file exists, paths are left as they are, and reading and writing fail, so the parser
    // reaches nothing on disk.
    loader.SetFsCallbacks(
        {[](const std::string&, void*) { return false; }, [](const std::string& path, void*) { return path; }, NoFile,
         [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }, nullptr});
    tinygltf::Model model;
    std::string error, warning;
    const auto* bytes = reinterpret_cast<const unsigned char*>(source.file.text.data());
    // The loader takes its size as 32 bits. A plain cast would wrap a larger file round to a small
    // size, so it is capped.
    const auto size = static_cast<unsigned>(std::min<size_t>(source.file.text.size(), UINT32_MAX));
    const bool isBinary = source.file.text.size() >= 4 && source.file.text.compare(0, 4, "glTF") == 0;
    // Must come before the parse below, which relies on these checks. The binary form first has
    // its header checked, to find the JSON inside.
    CheckDocument(source, isBinary ? JsonOfBinary(source) : std::string_view(source.file.text));
    bool read = false;
    try {
        read = isBinary ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes, size)
                        : loader.LoadASCIIFromString(&model, &error, &warning, source.file.text.data(), size, "");
    } catch (const std::out_of_range& error) {
        // The glTF library's own checked look-ups: what they name is all it tells.
        Refuse(source, fmt::format("an index or length in it is out of range ({})", error.what()));
    }
    // The parser's own message is used when there is one, such as the one that `NoFile` writes.
    if (!read)
        Refuse(source, error.empty() ? "it is not a glTF model" : error);
    // The builder lives only for this line. Its destructor runs after `Build` has returned or
    // thrown, and destroys objects only in the second case.
    return ModelBuilder(model, source).Build();
}

}
