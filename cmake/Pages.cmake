# The game's own pages (privacy policy, about with the licences, more games), written into OUT by
# the target NAME. The about page lists the copyright files of the Debian packages given.
function(zellory_pages out name version)
  set(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  set(files "")
  foreach(page IN ITEMS privacy.html more-games.html style.css)
    add_custom_command(OUTPUT ${out}/${page}
      COMMAND ${CMAKE_COMMAND} -E copy ${root}/data/pages/${page} ${out}/${page}
      DEPENDS ${root}/data/pages/${page} VERBATIM)
    list(APPEND files ${out}/${page})
  endforeach()
  add_custom_command(OUTPUT ${out}/about.html
    COMMAND python3 ${root}/tools/about-page.py ${root}/data/pages/about.html.in ${out}/about.html ${version} ${ARGN}
    DEPENDS ${root}/data/pages/about.html.in ${root}/tools/about-page.py VERBATIM)
  list(APPEND files ${out}/about.html)
  add_custom_target(${name} ALL DEPENDS ${files})
endfunction()
