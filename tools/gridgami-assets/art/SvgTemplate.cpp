/*
 * Turns an SVG text with placeholders into pixels in two steps: text substitution, then
 * rasterising through librsvg onto a cairo canvas. The file path given at loading travels along as
 * the template's name, so errors in either step can say which source caused them.
 */
#include "tools/gridgami-assets/art/SvgTemplate.h"

#include "tools/gridgami-assets/art/Canvas.h"
#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <librsvg/rsvg.h>

namespace gridgami::pipeline {

SvgTemplate SvgTemplate::Load(const std::filesystem::path& path) {
    return SvgTemplate(path.string(), ReadTextFile(path));
}

// Copies the text between placeholders unchanged and looks up each key exactly as written, spaces
// included. For fill="{{Red}}" open is 6, close is 11, the key is the 3 characters from 8, and the
// search resumes at 13.
std::string SvgTemplate::Fill(const Values& values) const {
    std::string out;
    out.reserve(_text.size());
    std::size_t at = 0;
    while (true) {
        const std::size_t open = _text.find("{{", at);
        if (open == std::string::npos) {
            out.append(_text, at);
            return out;
        }
        const std::size_t close = _text.find("}}", open);
        if (close == std::string::npos)
            throw PipelineError(_name + ": unterminated placeholder");
        const std::string key = _text.substr(open + 2, close - open - 2);
        const auto value = values.find(key);
        if (value == values.end())
            throw PipelineError(_name + ": no value for placeholder {{" + key + "}}");
        out.append(_text, at, open - at);
        out += value->second;
        // Resuming after the closing braces means an inserted value is not itself searched for
        // placeholders.
        at = close + 2;
    }
}

engine::Image SvgTemplate::Render(const Values& values, int width, int height) const {
    return RenderSvg(Fill(values), width, height, _name);
}

engine::Image RenderSvg(const std::string& svg, int width, int height, const std::string& name) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (handle == nullptr) {
        // The message belongs to the GError, so it is copied before g_clear_error frees it.
        const std::string reason = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        throw PipelineError(name + ": invalid SVG: " + reason);
    }
    Canvas canvas(width, height);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    double intrinsicWidth = 0;
    double intrinsicHeight = 0;
    cairo_t* context = canvas.Context();
    // Templates are drawn to exactly the requested size, whatever their aspect, so a cell sprite fills its cell.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &intrinsicWidth, &intrinsicHeight) && intrinsicWidth > 0 &&
        intrinsicHeight > 0) {
        // The axes scale independently: a 100 x 50 document drawn at 71 x 71 gets factors 0.71 and
        // 1.42. Requiring positive sizes above keeps these divisions valid.
        cairo_scale(context, width / intrinsicWidth, height / intrinsicHeight);
        const RsvgRectangle natural{0, 0, intrinsicWidth, intrinsicHeight};
        rsvg_handle_render_document(handle, context, &natural, &error);
    } else {
        // Without a usable pixel size there is nothing to scale from, so the document is laid out
        // directly in a viewport of the requested size.
        rsvg_handle_render_document(handle, context, &viewport, &error);
    }
    // The handle is released before the error check so that the throw below does not leak it; the
    // error is a separate allocation and stays valid.
    g_object_unref(handle);
    if (error != nullptr) {
        const std::string reason = error->message;
        g_clear_error(&error);
        throw PipelineError(name + ": cannot render SVG: " + reason);
    }
    return canvas.ToImage();
}

} // namespace gridgami::pipeline
