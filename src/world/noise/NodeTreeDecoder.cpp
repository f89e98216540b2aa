#include "world/noise/NodeTreeDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace FastNoise::detail
{
namespace
{
// Guards against hostile strings: records nested deeper than this, or a tree that would take more
// node evaluations than this per sample (huge octave counts, shared nodes feeding each other
// exponentially), are refused instead of exhausting the stack or hanging generation.
constexpr int kMaxDepth = 256;
constexpr double kMaxCostPerSample = 100000.0;

constexpr uint16_t kReferenceId = 0xFFFF;

// The record layout of each node id: how many 4-byte variables, nested lookups and hybrid members
// follow the id, in that order. Per-dimension members count four (x, y, z, w). Only the node kinds
// with an operation can be evaluated; the others are read so that the layout is checked, and then
// refused.
struct NodeLayout
{
    int8_t vars;
    int8_t lookups;
    int8_t hybrids;
    bool supported;
    Op op;
    std::array<float, 4> hybridDefaults;
};

constexpr NodeLayout Unsupported(int vars, int lookups, int hybrids)
{
    return {(int8_t)vars, (int8_t)lookups, (int8_t)hybrids, false, Op::Value, {}};
}

constexpr NodeLayout Supported(Op op, int vars, int lookups, int hybrids, std::array<float, 4> defaults = {})
{
    return {(int8_t)vars, (int8_t)lookups, (int8_t)hybrids, true, op, defaults};
}

constexpr std::array<NodeLayout, 42> kLayouts = {
    Unsupported(1, 0, 0),                                // 0 Constant
    Unsupported(0, 0, 0),                                // 1 White
    Unsupported(1, 0, 0),                                // 2 Checkerboard
    Unsupported(1, 0, 0),                                // 3 SineWave
    Supported(Op::PositionOutput, 8, 0, 0),              // 4 multiplier xyzw, offset xyzw
    Unsupported(5, 0, 0),                                // 5 DistanceToPoint
    Supported(Op::Value, 0, 0, 0),                       // 6
    Supported(Op::Perlin, 0, 0, 0),                      // 7
    Supported(Op::Simplex, 0, 0, 0),                     // 8
    Unsupported(0, 0, 0),                                // 9 OpenSimplex2
    Unsupported(2, 0, 1),                                // 10 CellularValue
    Unsupported(4, 0, 1),                                // 11 CellularDistance
    Supported(Op::CellularLookup, 2, 1, 1, {1.0f}),      // 12 distance fn, lookup frequency
    Supported(Op::FractalFBm, 2, 1, 2, {0.5f, 0.0f}),    // 13 octaves, lacunarity; gain, weight
    Unsupported(2, 1, 3),                                // 14 FractalPingPong
    Supported(Op::FractalRidged, 2, 1, 2, {0.5f, 0.0f}), // 15
    Supported(Op::DomainWarpGradient, 1, 1, 1, {1.0f}),  // 16 warp frequency; amplitude
    Unsupported(2, 1, 2),                                // 17 DomainWarpFractalProgressive
    Unsupported(2, 1, 2),                                // 18 DomainWarpFractalIndependant
    Supported(Op::DomainScale, 1, 1, 0),                 // 19
    Supported(Op::DomainOffset, 0, 1, 4),                // 20 offset xyzw
    Unsupported(3, 1, 0),                                // 21 DomainRotate
    Unsupported(1, 1, 0),                                // 22 SeedOffset
    Supported(Op::Remap, 4, 1, 0),                       // 23
    Supported(Op::ConvertRGBA8, 2, 1, 0),                // 24
    Supported(Op::Add, 0, 1, 1),                         // 25
    Unsupported(0, 0, 2),                                // 26 Subtract
    Supported(Op::Multiply, 0, 1, 1),                    // 27
    Unsupported(0, 0, 2),                                // 28 Divide
    Supported(Op::Min, 0, 1, 1),                         // 29
    Supported(Op::Max, 0, 1, 1),                         // 30
    Unsupported(0, 1, 2),                                // 31 MinSmooth
    Unsupported(0, 1, 2),                                // 32 MaxSmooth
    Unsupported(0, 2, 1),                                // 33 Fade
    Supported(Op::Terrace, 2, 1, 0),                     // 34 multiplier, smoothness
    Unsupported(0, 0, 2),                                // 35 PowFloat
    Unsupported(1, 1, 0),                                // 36 PowInt
    Supported(Op::DomainAxisScale, 4, 1, 0),             // 37 scale xyzw
    Unsupported(0, 1, 1),                                // 38 AddDimension
    Unsupported(1, 1, 0),                                // 39 RemoveDimension
    Unsupported(0, 1, 0),                                // 40 GeneratorCache
    Supported(Op::OpenSimplex2S, 0, 0, 0),               // 41
};

struct RawNode
{
    uint16_t id = 0;
    std::array<uint32_t, 8> vars{};
    std::array<int32_t, 2> lookups{-1, -1};
    std::array<Operand, 4> hybrids{};
};

class RecordReader
{
public:
    explicit RecordReader(const std::vector<uint8_t>& bytes) : bytes(bytes) {}

    // Reads one node record (or back-reference) and returns its index, or -1.
    int32_t ReadNode(int depth)
    {
        if (depth > kMaxDepth) return -1;
        uint16_t id;
        if (!ReadU16(id)) return -1;
        if (id == kReferenceId)
        {
            uint16_t index;
            if (!ReadU16(index) || index >= nodes.size()) return -1;
            return index;
        }
        if (id >= kLayouts.size()) return -1;
        const NodeLayout& layout = kLayouts[id];

        RawNode node;
        node.id = id;
        for (int i = 0; i < layout.vars; i++)
            if (!ReadU32(node.vars[i])) return -1;
        for (int i = 0; i < layout.lookups; i++)
            if ((node.lookups[i] = ReadNode(depth + 1)) < 0) return -1;
        for (int i = 0; i < layout.hybrids; i++)
        {
            uint8_t flag;
            if (!ReadU8(flag)) return -1;
            Operand& operand = node.hybrids[i];
            operand.constant = layout.hybridDefaults[i];
            operand.node = -1;
            if (flag == 0)
            {
                uint32_t bits;
                if (!ReadU32(bits)) return -1;
                operand.constant = std::bit_cast<float>(bits);
            }
            else if (flag == 1)
            {
                if ((operand.node = ReadNode(depth + 1)) < 0) return -1;
            }
            else
                return -1;
        }
        // Numbered once the whole record, children included, has been read.
        nodes.push_back(node);
        return (int32_t)nodes.size() - 1;
    }

    bool AtEnd() const { return pos == bytes.size(); }
    std::vector<RawNode>& Nodes() { return nodes; }

private:
    bool ReadU8(uint8_t& v)
    {
        if (bytes.size() - pos < 1) return false;
        v = bytes[pos++];
        return true;
    }
    bool ReadU16(uint16_t& v)
    {
        if (bytes.size() - pos < 2) return false;
        v = (uint16_t)(bytes[pos] | bytes[pos + 1] << 8);
        pos += 2;
        return true;
    }
    bool ReadU32(uint32_t& v)
    {
        if (bytes.size() - pos < 4) return false;
        v = (uint32_t)bytes[pos] | (uint32_t)bytes[pos + 1] << 8 | (uint32_t)bytes[pos + 2] << 16 |
            (uint32_t)bytes[pos + 3] << 24;
        pos += 4;
        return true;
    }

    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
    std::vector<RawNode> nodes;
};

float AsFloat(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}
int32_t AsInt(uint32_t bits)
{
    return (int32_t)bits;
}

// The fractal's normalisation: one over the sum of |gain|^k over the octaves.
float FractalBounding(int32_t octaves, float gainConstant)
{
    float gain = std::fabs(gainConstant);
    float amp = gain;
    float total = 1.0f;
    for (int32_t i = 1; i < octaves; i++)
    {
        total += amp;
        amp *= gain;
    }
    return 1.0f / total;
}

std::optional<ProgramNode> Compile(const RawNode& raw)
{
    const NodeLayout& layout = kLayouts[raw.id];
    if (!layout.supported) return std::nullopt;

    ProgramNode node;
    std::memset(&node, 0, sizeof(node));
    node.op = layout.op;
    node.cacheSlot = -1;
    node.source = raw.lookups[0];
    node.param = 0;
    for (int i = 0; i < 4; i++)
        node.operand[i] = i < layout.hybrids ? raw.hybrids[i] : Operand{-1, 0.0f};

    auto& f = node.f;
    switch (layout.op)
    {
    case Op::PositionOutput:
    case Op::DomainAxisScale:
        for (int i = 0; i < layout.vars; i++)
            f[i] = AsFloat(raw.vars[i]);
        break;
    case Op::CellularLookup:
        node.param = AsInt(raw.vars[0]);
        if (node.param < (int32_t)DistanceFunction::Euclidean ||
            node.param > (int32_t)DistanceFunction::MaxAxis)
            return std::nullopt;
        f[0] = AsFloat(raw.vars[1]);
        break;
    case Op::FractalFBm:
    case Op::FractalRidged:
        node.param = AsInt(raw.vars[0]);
        f[0] = AsFloat(raw.vars[1]);
        break; // bounding is filled in once the octave count is known to be sane
    case Op::DomainWarpGradient:
    case Op::DomainScale:
        f[0] = AsFloat(raw.vars[0]);
        break;
    case Op::Remap:
        for (int i = 0; i < 4; i++)
            f[i] = AsFloat(raw.vars[i]);
        f[4] = f[1] - f[0];
        f[5] = f[3] - f[2];
        break;
    case Op::ConvertRGBA8:
        f[0] = AsFloat(raw.vars[0]);
        f[1] = AsFloat(raw.vars[1]);
        f[2] = 255.0f / (f[1] - f[0]);
        break;
    case Op::Terrace:
        f[0] = AsFloat(raw.vars[0]);
        f[1] = AsFloat(raw.vars[1]);
        f[2] = 1.0f / f[0];
        f[3] = f[1] != 0.0f ? 1.0f + 1.0f / f[1] : 0.0f;
        break;
    default:
        break;
    }
    return node;
}

// Node evaluations per sample, and the depth of the evaluation's recursion. Children always have
// smaller indices than their parents, so one pass in index order sees them first.
bool WithinLimits(const std::vector<ProgramNode>& nodes)
{
    std::vector<double> cost(nodes.size());
    std::vector<int> depth(nodes.size());
    for (size_t i = 0; i < nodes.size(); i++)
    {
        const ProgramNode& node = nodes[i];
        double sourceCost = node.source >= 0 ? cost[node.source] : 0.0;
        int deepest = node.source >= 0 ? depth[node.source] : 0;
        double operandCost = 0.0;
        for (const Operand& operand : node.operand)
            if (operand.node >= 0)
            {
                operandCost += cost[operand.node];
                deepest = std::max(deepest, depth[operand.node]);
            }
        double own = 1.0;
        if (node.op == Op::FractalFBm || node.op == Op::FractalRidged) sourceCost *= std::max(1, node.param);
        cost[i] = std::min(own + sourceCost + operandCost, 2.0 * kMaxCostPerSample);
        depth[i] = deepest + 1;
        if (cost[i] > kMaxCostPerSample || depth[i] > kMaxDepth) return false;
    }
    return true;
}

// Nodes that feed more than one other node get a cache slot, as many as there are slots.
void AssignCacheSlots(std::vector<ProgramNode>& nodes)
{
    std::vector<int> uses(nodes.size());
    for (const ProgramNode& node : nodes)
    {
        if (node.source >= 0) uses[node.source]++;
        for (const Operand& operand : node.operand)
            if (operand.node >= 0) uses[operand.node]++;
    }
    int slots = 0;
    for (size_t i = 0; i < nodes.size() && slots < kMaxCacheSlots; i++)
        if (uses[i] > 1) nodes[i].cacheSlot = slots++;
}

constexpr int8_t Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return (int8_t)(c - 'A');
    if (c >= 'a' && c <= 'z') return (int8_t)(c - 'a' + 26);
    if (c >= '0' && c <= '9') return (int8_t)(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text)
{
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        const size_t digits = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; k++)
        {
            int8_t v = 0;
            if (k < digits && (v = Base64Value(text[i + k])) < 0) return std::nullopt;
            group = group << 6 | (uint32_t)v;
        }
        // Padding leaves bits that a correct encoder sets to zero.
        if (last && (padding == 1 ? (group & 0xFF) : padding == 2 ? (group & 0xFFFF) : 0) != 0)
            return std::nullopt;
        bytes.push_back((uint8_t)(group >> 16));
        if (digits > 2) bytes.push_back((uint8_t)(group >> 8));
        if (digits > 3) bytes.push_back((uint8_t)group);
    }
    return bytes;
}

std::optional<DecodedProgram> DecodeNodeRecords(const std::vector<uint8_t>& bytes)
{
    RecordReader reader(bytes);
    const int32_t root = reader.ReadNode(0);
    // Bytes left after the root mean the string is not what it claims to be.
    if (root < 0 || !reader.AtEnd()) return std::nullopt;

    DecodedProgram program;
    program.root = root;
    for (const RawNode& raw : reader.Nodes())
    {
        std::optional<ProgramNode> node = Compile(raw);
        if (!node) return std::nullopt;
        program.nodes.push_back(*node);
    }
    if (!WithinLimits(program.nodes)) return std::nullopt;
    for (ProgramNode& node : program.nodes)
        if (node.op == Op::FractalFBm || node.op == Op::FractalRidged)
            node.f[1] = FractalBounding(node.param, node.operand[0].constant);
    AssignCacheSlots(program.nodes);
    return program;
}
} // namespace FastNoise::detail
