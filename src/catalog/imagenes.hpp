// The product pictures and data sheets the catalogue names, downloaded with every online update and
// staged beside their places in the maker's image folder, for the change that puts them in with the
// tables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/cambio.hpp"
#include "catalog/descarga.hpp"
#include "core/value.hpp"

namespace catalog {

// The names the catalogue tables list (solution type icons, solution, product, glass and frame
// pictures, glass data sheets) and the two banners, each once, in the order first met; empty
// texts are left out, values that are not texts kept (their download fails).
std::vector<core::Value> nombresImagenes(const BaseCatalogo& base);

// "<serverImagenes>/static/cmv/static/media/imagenesComplementos/<fabricante>/<name>", the name
// percent-encoded on its cp1252 bytes (letters, digits, "_", ".", "-" and "/" kept). Nothing is
// trimmed where the parts meet.
std::string direccionImagen(std::string_view serverImagenes, std::string_view fabricante, std::string_view nombre);

// Whether a name may become a file of the image folder: a plain file name (no folder part, no
// drive, not "." or "..") with a picture or PDF extension (png, jpg, jpeg, gif, svg, pdf, any case).
bool esNombreImagen(std::string_view nombre);

// Downloads each name, staged through `colocacion` beside its place in the image folder (the folder
// made when missing, and removed again with the staged files unless a change takes them), under a
// progress dialog set to k/(n+1)·100 after the k-th success and to 100 at the end. Each body is read
// as the picture its name says (compruebaImagen) before it is written. A name that is not a text or
// not an image name is skipped and logged; a failed transfer, a body that is not its picture or a
// file that cannot be staged is logged as "Exception" and the next name follows, so that the log
// names every picture that failed. The pictures together hold at most tamanoMaximoImagenes bytes,
// each at most the request's cap. After a request that ran out of time, or once the total is
// reached, none of the rest is requested. Nothing is put in here. Returns the names that failed.
std::vector<std::string> descargaImagenes(const EntornoDescarga& entorno,
                                          const std::vector<core::Value>& listadoImagenes, Colocacion& colocacion);

// The pictures that come with a bundled catalogue put into the image folder (made when missing),
// where the windows and the report read them: each picture or PDF file of `origen` that the folder
// lacks, written with core::escribeArchivoSeguro. A name the folder already holds (an online
// update's picture, or one put there before) is left as it is. Nothing is thrown: a picture that
// cannot be put is logged at warning level and returned by name, and a folder that cannot be read
// or made is logged with nothing put; the windows then show their placeholder.
std::vector<std::string> colocarImagenesIncluidas(const std::filesystem::path& origen,
                                                  const std::filesystem::path& carpeta);

// Collects the names of `catalogo` (the staged catalogue of the update) and downloads them staged
// through `colocacion`. Returns nothing when every transfer succeeded, and
// "no se ha podido actualizar BD" when the names could not be collected (a table or column
// missing), when they are more pictures than one change puts in (kMaximoArchivosCambio: none is
// fetched) or any picture failed, each cause logged at warning level: the update then puts nothing
// in, neither the tables nor any picture.
std::optional<std::string> actualizaImagenesFabricante(const EntornoDescarga& entorno, const BaseCatalogo& catalogo,
                                                       Colocacion& colocacion);

}  // namespace catalog
