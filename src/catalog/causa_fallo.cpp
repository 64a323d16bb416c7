// The cause of an online update's failure and its message.
#include "catalog/causa_fallo.hpp"

#include <string>
#include <utility>

#include "catalog/cita.hpp"
#include "catalog/http.hpp"
#include "core/errors.hpp"

namespace catalog {
namespace {

// Rethrowing is how the failure's type is read from the pointer, which must not be null; anota
// checks that first. Only a request error of one of the two kinds below counts, and any other
// exception gives false.
bool esDeConexion(const std::exception_ptr& fallo) {
  try {
    std::rethrow_exception(fallo);
  } catch (const http::ErrorPeticion& e) {
    return e.fallo() == http::Fallo::Conexion || e.fallo() == http::Fallo::TiempoAgotado;
  } catch (...) {
    return false;
  }
}

}  // namespace

void CausaFallo::anota(std::exception_ptr fallo) {
  if (causa_ || !fallo) return;
  causa_ = core::mensajeDelError(fallo);
  conexion_ = esDeConexion(fallo);
}

void CausaFallo::anota(core::Mensaje mensaje) {
  if (causa_) return;
  causa_ = std::move(mensaje);
  conexion_ = false;
}

void CausaFallo::anota(const CausaFallo& otra) {
  // The flag is copied with the text, so a connection failure kept by `otra` still gives the
  // connection message here.
  if (causa_ || !otra.causa_) return;
  causa_ = otra.causa_;
  conexion_ = otra.conexion_;
}

void CausaFallo::deImagenes(std::size_t fallidas) {
  // With no cause kept the count is dropped. conexion_ stays as it was, so pictures that failed
  // for the connection still get the connection message, without their number.
  if (!causa_) return;
  // For 3 pictures: "no se han podido descargar 3 imágenes del catálogo; la primera: " and the
  // cause kept until now.
  causa_ = fallidas == 1
               ? core::Mensaje("%s: %s", {imagenesNoDescargadas(fallidas), *causa_})
               : core::Mensaje(core::traducible("%s; la primera: %s"), {imagenesNoDescargadas(fallidas), *causa_});
}

core::Mensaje CausaFallo::mensaje(std::string_view textoFabricante) const {
  if (!causa_ || conexion_) {
    return core::Mensaje(
        rellenaFabricante(core::traducible("No se ha podido actualizar la base de datos de productos {0}. "
                                           "Existen problemas de conexión con internet."),
                          textoFabricante));
  }
  return core::Mensaje(
      rellenaFabricante(core::traducible("No se ha podido actualizar la base de datos de productos {0}: %s"),
                        textoFabricante),
      {*causa_});
}

core::Mensaje imagenesNoDescargadas(std::size_t fallidas) {
  if (fallidas == 1) return core::Mensaje(core::traducible("no se ha podido descargar 1 imagen del catálogo"));
  return core::Mensaje(core::traducible("no se han podido descargar %s imágenes del catálogo"),
                       {std::to_string(fallidas)});
}

}  // namespace catalog
