// The product pictures and data sheets the catalogue names, downloaded into the maker's image
// folder after every online update.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Writes the body of a GET request to `destino` with core::escribeArchivoSeguro once it has been
// read as the picture its name says (compruebaImagen), and gives its size: a failure leaves
// `destino` as it was. A failed request is an http::ErrorPeticion, a body that is not its picture a
// core::FileError, a file that cannot be written a core::IoError, each naming it.
std::size_t descargarArchivo(const std::string& url, const std::filesystem::path& destino,
                             const http::Opciones& opciones = {});

// Downloads each name into the image folder (created when missing) under a progress dialog set to
// k/(n+1)·100 after the k-th success and to 100 at the end. A name that is not a text or not an
// image name is skipped and logged; a failed transfer or a body that is not its picture is logged as
// "Exception" and leaves any old file whole. The pictures together hold at most
// tamanoMaximoImagenes bytes, each at most the request's cap. After a request that ran out of time,
// or once the total is reached, none of the rest is requested. Returns the names whose transfer
// failed.
std::vector<std::string> descargaImagenes(const EntornoDescarga& entorno,
                                          const std::vector<core::Value>& listadoImagenes);

// The pictures that come with a bundled catalogue put into the image folder (made when missing),
// where the windows and the report read them: each picture or PDF file of `origen` that the folder
// lacks, written with core::escribeArchivoSeguro. A name the folder already holds (an online
// update's picture, or one put there before) is left as it is. Nothing is thrown: a picture that
// cannot be put is logged at warning level and returned by name, and a folder that cannot be read
// or made is logged with nothing put; the windows then show their placeholder.
std::vector<std::string> colocarImagenesIncluidas(const std::filesystem::path& origen,
                                                  const std::filesystem::path& carpeta);

// Collects the names and downloads them. Returns nothing when every transfer succeeded, and
// "no se ha podido actualizar BD" when the names could not be collected (a table or column
// missing), the folder could not be made, or a transfer failed; each cause is logged at warning level.
std::optional<std::string> actualizaImagenesFabricante(const EntornoDescarga& entorno);

}  // namespace catalog
