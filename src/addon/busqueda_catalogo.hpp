// A product of the stored record found again in the catalogue, and a measure's elements found again
// in its set by name: the lookups the rebuild of the sets makes, each written once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addon/informacion_serializada.hpp"
#include "addon/productos.hpp"

namespace model {
class Cerramiento;
class Hueco;
}  // namespace model

namespace addon {

// The stored form of a chosen product: the fields the lookups compare (and, for an insulation
// product, its chosen thickness; for glasses and frames, the catalogue ID the record keeps). The
// name is the catalogue's untranslated one, whatever the host's language.
ProductoGuardado guardado(const Producto& p);
ProductoGuardado guardado(const ProductoAcabado& p);
ProductoGuardado guardado(const ProductoPlaca& p);
ProductoGuardado guardado(const ProductoVidrio& p);
ProductoGuardado guardado(const ProductoMarco& p);

// The first catalogue record, in list order, whose compared fields equal the stored ones exactly:
// name and conductivity for insulation products, finishes and boards, name, FS and U for glasses,
// name and U for frames. The name is the untranslated one or the one of either language. Null when none matches (a catalogue updated since). A stored product that
// lacks a compared field is a core::FileError once a record matches on the fields before it.
std::shared_ptr<ProductoAcabado> buscar(const std::vector<std::shared_ptr<ProductoAcabado>>& catalogo,
                                        const ProductoGuardado& p);
std::shared_ptr<ProductoPlaca> buscar(const std::vector<std::shared_ptr<ProductoPlaca>>& catalogo,
                                      const ProductoGuardado& p);
std::shared_ptr<ProductoVidrio> buscar(const std::vector<std::shared_ptr<ProductoVidrio>>& catalogo,
                                       const ProductoGuardado& p);
std::shared_ptr<ProductoMarco> buscar(const std::vector<std::shared_ptr<ProductoMarco>>& catalogo,
                                      const ProductoGuardado& p);
// The insulation product found so, as the measure's own copy carrying the stored thickness (the
// catalogue record keeps its own). A stored product without thickness is a core::FileError.
std::shared_ptr<Producto> buscar(const std::vector<std::shared_ptr<Producto>>& catalogo, const ProductoGuardado& p);

// The catalogue's airtightness class of that name (its untranslated name or its name in either
// language), the classes the openings' step offers; null for any other text: an airtightness that
// is none of them.
const CalidadHueco* calidadNombrada(const std::vector<std::shared_ptr<CalidadHueco>>& calidades,
                                    std::string_view texto);
// The airtightness class a window measure keeps for a stored text: the class's untranslated name,
// for that name or its name in either language; the text as it is for any other.
std::string claveEstanqueidad(const std::vector<std::shared_ptr<CalidadHueco>>& calidades, const std::string& texto);

// The elements named, in the order of the names: each name takes the first element bearing it that
// no earlier mention of the name took, so that a name given twice takes two elements of that name
// and never one element twice. A name no element left bears adds nothing. `sinDistinguir`, when
// given, gets each name given fewer times than elements bear it (once, in the names' order): which
// of those elements were meant cannot be told.
std::vector<model::Cerramiento*> elementosPorNombre(const std::vector<model::Cerramiento*>& candidatos,
                                                    const std::vector<std::string>& nombres,
                                                    std::vector<std::string>* sinDistinguir = nullptr);
std::vector<model::Hueco*> elementosPorNombre(const std::vector<model::Hueco*>& candidatos,
                                              const std::vector<std::string>& nombres,
                                              std::vector<std::string>* sinDistinguir = nullptr);

}  // namespace addon
