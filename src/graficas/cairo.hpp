// Owners of cairo and Pango objects, and the cairo steps every drawing of ours shares: reading a
// PNG picture, gathering a surface's bytes, checking a surface written.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string>
#include <vector>

namespace graficas {

struct BorraSuperficie {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct BorraContexto {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct BorraObjeto {
  void operator()(void* o) const { g_object_unref(o); }
};
struct BorraFuente {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct BorraAtributos {
  void operator()(PangoAttrList* a) const { pango_attr_list_unref(a); }
};
using Superficie = std::unique_ptr<cairo_surface_t, BorraSuperficie>;
using Contexto = std::unique_ptr<cairo_t, BorraContexto>;
using Disposicion = std::unique_ptr<PangoLayout, BorraObjeto>;
using DescripcionFuente = std::unique_ptr<PangoFontDescription, BorraFuente>;
using Atributos = std::unique_ptr<PangoAttrList, BorraAtributos>;

// The PNG picture at `ruta`; core::FileError naming it when it is not a readable PNG file.
Superficie leePng(const std::string& ruta);

// A cairo write callback appending to a std::vector<unsigned char>.
cairo_status_t acumula(void* destino, const unsigned char* datos, unsigned int largo);

// core::IoError naming `ruta` for a write failure, core::InternalError for any other cairo failure.
void compruebaEscritura(cairo_status_t estado, const std::string& ruta);

}  // namespace graficas
