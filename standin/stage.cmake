# Copies the stand-in's python modules (and the pictures of its plug-ins) into the box's python folder.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.py ${SRC}/Plugins/*.png)
foreach(f ${files})
  configure_file(${SRC}/${f} ${DST}/${f} COPYONLY)
endforeach()
# A module moved or removed in the source must not stay importable from an older staging.
file(GLOB_RECURSE staged RELATIVE ${DST} ${DST}/*.py)
foreach(f ${staged})
  if(NOT EXISTS ${SRC}/${f})
    file(REMOVE ${DST}/${f})
  endif()
endforeach()
