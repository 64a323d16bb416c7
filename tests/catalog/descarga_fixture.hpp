// A documents folder whose bbdd.dat holds the sample catalogue and one table of the host's own,
// a loopback server answering with the sample catalogue, and recording dialogs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "catalog/avisos_registro.hpp"
#include "catalog/captura_registro.hpp"
#include "catalog/descarga.hpp"
#include "catalog/servidor_catalogo.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace catalogtest {

std::string bytesDe(const std::filesystem::path& p);
// A picture of `lado` × `lado` pixels of varied colours (so that it hardly compresses), in the format
// gdk-pixbuf saves as `tipo` ("png", "jpeg").
std::string imagenDePrueba(const char* tipo = "png", int lado = 2);
// Every row of every catalogue table of a file, as the query gives them, by table; a table the
// file lacks has the one row {"ausente": true}.
std::map<std::string, std::vector<std::map<std::string, core::Value>>> contenido(const catalog::BaseCatalogo& base);
// The files of a folder and its subfolders, relative to it.
std::set<std::string> archivosDe(const std::filesystem::path& carpeta);
// Replaces, in the bytes of the archive `zip`, every occurrence of a name by another of the same
// length: the names in the local headers and the central directory are covered by no check.
void renombrarEntrada(const std::filesystem::path& zip, const std::string& de, const std::string& a);

class DescargaPrueba : public ::testing::Test {
 protected:
  DescargaPrueba();
  ~DescargaPrueba() override;

  // The catalogue the server sends: the sample with another version number.
  std::filesystem::path catalogoServidor() const { return carpeta.ruta() / "servidor.dat"; }
  // How many rows the host's own table has (it must never change).
  int filasTablaHost() const;

  catalog::EntornoDescarga entorno();

  // The host the add-on runs in: the update reads a new catalogue as the add-on's start-up does.
  tarvo::standin::Host host;
  tarvo::Host* hostAnterior = tarvo::setHost(&host);
  modeltest::CarpetaTemporal carpeta;
  std::filesystem::path documentos;
  catalog::BaseCatalogo base;
  ServidorCatalogo servidor;
  AvisosRegistro avisos;
  CapturaRegistro captura;
  std::vector<std::string> traducidos;  // every text passed through the translation
};

}  // namespace catalogtest
