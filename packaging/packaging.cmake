# Installation (cmake --install, any prefix, DESTDIR honoured) and the Debian package built
# from the same rules (make deb).
include(GNUInstallDirs)

# The set-up program, build/bin/install in the build tree, is built as planner-setup: on the
# PATH its build-tree name would shadow the system's install(1).
install(TARGETS planner install_program RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the changelog go in compressed, as Debian keeps them.
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(compressed)
foreach(source IN ITEMS doc/planner.1 doc/planner-setup.1 packaging/changelog)
  get_filename_component(name ${source} NAME)
  set(out ${packaging_out}/${name}.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}
                     COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh ${CMAKE_SOURCE_DIR}/${source} ${out}
                     DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND compressed ${out})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})
install(FILES ${packaging_out}/planner.1.gz ${packaging_out}/planner-setup.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/planner.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME planner)
install(FILES README.md packaging/copyright ${packaging_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(PLANNER_MAINTAINER "Debt Planner Developers <planner@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME planner)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PLANNER_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PLANNER_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode planner for paying off personal debts")
# The long description, wrapped for dpkg's 80 columns; "." stands for an empty line.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A full-screen planner for one person's debts: up to 30 creditors, a start\n"
       "month, an extra monthly pledge and a payoff strategy. It simulates six years\n"
       "month by month, compares the result with paying only the minimum payments,\n"
       "shows and prints three 132-column reports and saves plans in plan files\n"
       "(*.TDF) in the current directory.\n"
       ".\n"
       "From the shell, planner answers from a plan file: the financial profile, the\n"
       "strategies compared, the reports as text or CSV, and an SVG chart of the\n"
       "debts vanishing month by month.\n"
       ".\n"
       "planner-setup chooses the planner's screen colours and sets up its printer.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
