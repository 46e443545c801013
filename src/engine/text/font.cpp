/*
 * Reads one font file with two libraries: FreeType gives the outlines and HarfBuzz places the
 * glyphs. Both work in the font's own units, which are turned into ems on the way out. Glyphs are
 * cached by id in two stages, first the bounds and later the picture, for which the outline is
 * traced into segments and handed to `MakeDistanceField`. The const methods still write to that
 * cache and to FreeType's glyph slot, so calls on one font must not overlap.
 */
#include "engine/text/font.h"

#include "engine/text/distance_field.h"
#include "engine/text/utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <glm/common.hpp>
#include <hb.h>

#include <stdexcept>
#include <unordered_map>

namespace Engine {
namespace {

// At this size the field's reach of 0.1875 ems is 12 pixels on each side of a glyph.
constexpr float FieldPixelsPerEm = 64;
constexpr int SegmentsPerCurve = 6;

// The deleter is a type without state, so the pointer is no larger than a plain one. A null handle
// is never released.
template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Release(handle); })>;

/// Collects a glyph's outline as straight segments, in the pixels of its picture.
class OutlineTracer {
public:
    OutlineTracer(float scale, glm::vec2 origin) : _scale(scale), _origin(origin) {}

    std::vector<Segment> Trace(FT_Outline& outline) {
        FT_Outline_Funcs steps{};
        steps.move_to = [](const FT_Vector* to, void* tracer) {
            auto& self = *static_cast<OutlineTracer*>(tracer);
            self._pen = self.ToPixels(to);
            return 0;
        };
        steps.line_to = &Follow;
        steps.conic_to = &Follow;
        steps.cubic_to = &Follow;
        // FreeType closes each contour with a line back to its start, so the segments form the
        // closed loops that the winding count relies on.
        FT_Outline_Decompose(&outline, &steps, this);
        return std::move(_segments);
    }

private:
    static int Follow(const FT_Vector* to, void* tracer) {
        auto& self = *static_cast<OutlineTracer*>(tracer);
        self.LineTo(self.ToPixels(to));
        return 0;
    }

    static int Follow(const FT_Vector* control, const FT_Vector* to, void* tracer) {
        auto& self = *static_cast<OutlineTracer*>(tracer);
        self.CurveThrough({self._pen, self.ToPixels(control), self.ToPixels(to)});
        return 0;
    }

    static int Follow(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* tracer) {
        auto& self = *static_cast<OutlineTracer*>(tracer);
        self.CurveThrough({self._pen, self.ToPixels(first), self.ToPixels(second), self.ToPixels(to)});
        return 0;
    }

    // Draws the point at each step by mixing neighbouring points until one is left, which works
    // alike for three controls and for four. The last step mixes with a share of 1 and so lands on
    // the curve's end. The controls hold their own copy of the starting point, since `LineTo`
    // moves the pen.
    void CurveThrough(const std::vector<glm::vec2>& controls) {
        for (int step = 1; step <= SegmentsPerCurve; ++step) {
            std::vector<glm::vec2> points = controls;
            for (; points.size() > 1; points.pop_back())
                for (size_t i = 0; i + 1 < points.size(); ++i)
                    points[i] = glm::mix(points[i], points[i + 1], static_cast<float>(step) / SegmentsPerCurve);
            LineTo(points.front());
        }
    }

    void LineTo(glm::vec2 point) {
        _segments.push_back({_pen, point});
        _pen = point;
    }

    glm::vec2 ToPixels(const FT_Vector* point) const { return glm::vec2(point->x, point->y) * _scale - _origin; }

    float _scale;
    glm::vec2 _origin;
    glm::vec2 _pen{0};
    std::vector<Segment> _segments;
};

} // namespace

struct Font::Face {
    struct Glyph {
        Rect Bounds;
        std::shared_ptr<const Picture> Field;
    };

    // Members are destroyed from the last to the first, so the face is released before the library
    // that it belongs to. Keep this order.
    Owned<FT_LibraryRec_, FT_Done_FreeType> Library;
    Owned<FT_FaceRec, FT_Done_Face> Outlines;
    Owned<hb_font_t, hb_font_destroy> Shaper;
    float EmsPerUnit = 0;
    float CapHeight = 0;
    std::unordered_map<unsigned, Glyph> Glyphs;

    // The face has a single slot, so the result holds only until the next call. Without scaling,
    // outline and metrics are in font units.
    FT_GlyphSlotRec& Load(unsigned id) const {
        FT_Load_Glyph(Outlines.get(), id, FT_LOAD_NO_SCALE);
        return *Outlines->glyph;
    }

    // Measures a new glyph but leaves its picture empty. References into the map stay valid as it
    // grows, which `GlyphPicture` needs for the one it returns.
    Glyph& Find(unsigned id) {
        const auto [entry, isNew] = Glyphs.try_emplace(id);
        if (isNew)
            entry->second.Bounds = MeasureField(Load(id).outline);
        return entry->second;
    }

    /// The outline's bounds with room for the field around it, on whole pixels of the picture.
    Rect MeasureField(const FT_Outline& outline) const {
        if (outline.n_points == 0)
            return {};

        FT_BBox box;
        // This box is drawn around the control points, so it may be larger than the curves but
        // never cuts them.
        FT_Outline_Get_CBox(&outline, &box);
        const glm::vec2 min = (glm::vec2(box.xMin, box.yMin) * EmsPerUnit - FieldReach) * FieldPixelsPerEm;
        const glm::vec2 max = (glm::vec2(box.xMax, box.yMax) * EmsPerUnit + FieldReach) * FieldPixelsPerEm;
        // Rounded outwards: a left edge at 0.05 ems gives (0.05 - 0.1875) * 64 = -8.8, which
        // becomes -9 / 64.
        return {glm::floor(min) / FieldPixelsPerEm, glm::ceil(max) / FieldPixelsPerEm};
    }
};

Font::Font(const std::filesystem::path& file) : _face(std::make_unique<Face>()) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    // Owned before anything can throw, so a file that cannot be read still releases the library.
    _face->Library.reset(library);

    FT_Face outlines = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &outlines) != 0)
        throw std::runtime_error("The font " + file.string() + " cannot be read.");
    _face->Outlines.reset(outlines);
    _face->EmsPerUnit = 1.f / outlines->units_per_EM;
    _face->CapHeight = _face->Load(FT_Get_Char_Index(outlines, 'H')).metrics.horiBearingY * _face->EmsPerUnit;

    const Owned<hb_blob_t, hb_blob_destroy> contents(hb_blob_create_from_file(file.c_str()));
    const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(contents.get(), 0));
    // The font keeps its own references to the tables and the file's contents, so the local ones
    // may go. Its scale defaults to the units per em, which is why positions are multiplied by
    // `EmsPerUnit`.
    _face->Shaper.reset(hb_font_create(tables.get()));
}

Font::~Font() = default;

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), length, 0, length);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("en", -1)); // Or the device's locale would show.
    // Fills in only what is still unset, here the script, so direction and language have to be set
    // before.
    hb_buffer_guess_segment_properties(buffer.get());
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(_face->Shaper.get(), buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const glm::vec2 offset(positions[i].x_offset, positions[i].y_offset);
        // After shaping, `codepoint` holds the glyph's id. The cluster is the index into `text`,
        // as the characters were added in UTF-32.
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, offset * _face->EmsPerUnit,
                          positions[i].x_advance * _face->EmsPerUnit});
    }
    return glyphs;
}

bool Font::HasGlyph(char32_t character) const {
    return FT_Get_Char_Index(_face->Outlines.get(), character) != 0;
}

float Font::Advance(std::string_view text) const {
    float width = 0;
    for (const ShapedGlyph& glyph : Shape(DecodeUtf8(text)))
        width += glyph.Advance;
    return width;
}

float Font::CapHeight() const {
    return _face->CapHeight;
}

Rect Font::GlyphBounds(unsigned id) const {
    return _face->Find(id).Bounds;
}

const std::shared_ptr<const Picture>& Font::GlyphPicture(unsigned id) const {
    Face::Glyph& glyph = _face->Find(id);
    if (!glyph.Field) {
        OutlineTracer tracer(_face->EmsPerUnit * FieldPixelsPerEm, glyph.Bounds.Min * FieldPixelsPerEm);
        // Loaded anew, since the slot may hold another glyph by now.
        const std::vector<Segment> outline = tracer.Trace(_face->Load(id).outline);
        // The bounds are whole pixels already; rounding only keeps a float just below a whole
        // number from losing a pixel.
        const glm::ivec2 size = glm::round(glyph.Bounds.Size() * FieldPixelsPerEm);
        glyph.Field = Picture::FromPixels(size, MakeDistanceField(outline, size, FieldReach * FieldPixelsPerEm));
    }
    return glyph.Field;
}

} // namespace Engine
