# Install-time steps, run by cmake --install (and so by the package's own
# installation into its staging folder). The caller sets:
#   zd_step       entry | caches
#   zd_bindir, zd_datadir   the GNUInstallDirs folders (relative or absolute)
# and for the entry: zd_template, zd_entry_name, zd_share_name, zd_scratch
# and the variables the template names.

function(zd_full_path out dir)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

zd_full_path(zd_bin "${zd_bindir}")
zd_full_path(zd_data "${zd_datadir}")

if(zd_step STREQUAL "entry")
  # The entry names the installed command and the help's folder, known only
  # now (cmake --install --prefix). It is written in a folder of this
  # installation's own: a package and a plain installation may be made at
  # the same time.
  set(zd_exec "${zd_bin}/zandoria")
  set(zd_share "${zd_data}/${zd_share_name}")
  string(MD5 zd_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(zd_entry "${zd_scratch}/${zd_key}/${zd_entry_name}")
  configure_file("${zd_template}" "${zd_entry}" @ONLY)
  file(INSTALL DESTINATION "${zd_data}/applications" TYPE FILE FILES "${zd_entry}")
elseif(zd_step STREQUAL "caches")
  # Installed straight onto the machine, the desktop's caches learn of the
  # new type and icons at once; a package leaves that to the package
  # manager's triggers (DESTDIR is set then).
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(zd_update_mime update-mime-database)
    if(zd_update_mime)
      execute_process(COMMAND "${zd_update_mime}" "${zd_data}/mime")
    endif()
    find_program(zd_update_icons gtk-update-icon-cache)
    if(zd_update_icons)
      execute_process(COMMAND "${zd_update_icons}" -q -t -f "${zd_data}/icons/hicolor")
    endif()
  endif()
endif()
