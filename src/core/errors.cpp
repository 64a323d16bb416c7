// Out-of-line anchor for the error classes, and the system's reasons in the user's words.
#include "core/errors.hpp"

#include <cerrno>
#include <filesystem>
#include <new>
#include <utility>
#include <vector>

namespace core {

std::string motivoSistema(const std::error_code& error) { return mensajeMotivoSistema(error).texto(); }

Mensaje mensajeMotivoSistema(const std::error_code& error) {
  if (error.category() == std::generic_category() || error.category() == std::system_category()) {
    switch (error.value()) {
      case ENOENT:
        return Mensaje("no existe el archivo o la carpeta");
      case ENOTDIR:
        return Mensaje("una parte de la ruta no es una carpeta");
      case EISDIR:
        return Mensaje("es una carpeta");
      case EACCES:
      case EPERM:
        return Mensaje("no hay permiso");
      case EROFS:
        return Mensaje("el disco es de solo lectura");
      case ENOSPC:
        return Mensaje("no queda espacio en el disco");
      case EDQUOT:
        return Mensaje("se ha superado la cuota del disco");
      case EFBIG:
        return Mensaje("el archivo supera el tamaño que admite el disco");
      case ENAMETOOLONG:
        return Mensaje("el nombre es demasiado largo");
      case EEXIST:
        return Mensaje("ya existe");
      case ENOTEMPTY:
        return Mensaje("la carpeta no está vacía");
      case EBUSY:
      case ETXTBSY:
        return Mensaje("está en uso");
      case EIO:
        return Mensaje("el disco ha fallado al leer o escribir");
      case EMFILE:
      case ENFILE:
        return Mensaje("hay demasiados archivos abiertos");
      case ELOOP:
        return Mensaje("la ruta da demasiadas vueltas por enlaces");
      case EXDEV:
        return Mensaje("está en otro disco");
      default:
        // The number lets a technician look the cause up; the system's text is in English.
        return Mensaje("error %s del sistema", {std::to_string(error.value())});
    }
  }
  return Mensaje(error.message());
}

std::string textoDelError(std::exception_ptr error) { return mensajeDelError(std::move(error)).texto(); }

Mensaje mensajeDelError(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::filesystem::filesystem_error& archivos) {
    std::vector<Mensaje::Relleno> rellenos;
    for (const std::filesystem::path* ruta : {&archivos.path1(), &archivos.path2()})
      if (!ruta->empty()) rellenos.emplace_back(escapeInvalidUtf8(ruta->string()));
    rellenos.emplace_back(mensajeMotivoSistema(archivos.code()));
    const char* palabras = rellenos.size() == 1   ? "No se puede usar un archivo: %s"
                           : rellenos.size() == 2 ? "No se puede usar «%s»: %s"
                                                  : "No se puede usar «%s» y «%s»: %s";
    return Mensaje(palabras, std::move(rellenos));
  } catch (const std::bad_alloc&) {
    return Mensaje("No queda memoria para seguir");
  } catch (const Error& e) {
    return e.mensaje();
  } catch (const std::exception& e) {
    return Mensaje(e.what());
  } catch (...) {
    return Mensaje("Error desconocido");
  }
}

}  // namespace core
