// Why an online catalogue update failed, as its message box tells the user: the first failure that
// stopped it, kept where the tables', the pictures' and the change's failures are logged.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>

#include "core/mensaje.hpp"

namespace catalog {

// One per update and thread: the pictures, fetched on a thread of their own, keep theirs apart, and
// the update takes it once they are done.
class CausaFallo {
 public:
  // Keeps `fallo` (the failure being handled) unless a cause is kept already.
  void anota(std::exception_ptr fallo);
  // Keeps a failure that is no exception (a limit reached) unless a cause is kept already.
  void anota(core::Mensaje mensaje);
  // Keeps what `otra` kept unless a cause is kept already.
  void anota(const CausaFallo& otra);
  // The cause kept becomes that of `fallidas` pictures, the first of which failed for it.
  void deImagenes(std::size_t fallidas);

  // The update's failure message, "{0}" filled with `textoFabricante`: "No se ha podido actualizar
  // la base de datos de productos {0}. Existen problemas de conexión con internet." when the cause
  // is the connection (none: refused, unreachable, cut, the secure connection failed; or a time-out)
  // or none was kept; otherwise "No se ha podido actualizar la base de datos de productos {0}: <the
  // cause>".
  core::Mensaje mensaje(std::string_view textoFabricante) const;

 private:
  std::optional<core::Mensaje> causa_;
  bool conexion_ = false;  // the cause kept is the connection
};

// "no se ha podido descargar 1 imagen del catálogo", or "no se han podido descargar <n> imágenes del
// catálogo".
core::Mensaje imagenesNoDescargadas(std::size_t fallidas);

}  // namespace catalog
