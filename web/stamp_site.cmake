# Stamps the built page with its build: a hash of every file of the site (but the two written
# here) names the service worker's cache, and the page's script knows it, so a new build
# replaces the cached one and the page says so. Run after every build, and by the tests on a
# copy of the site:
#     cmake -DSITE=FOLDER -DSOURCE=web -P stamp_site.cmake
foreach(input SITE SOURCE)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "${input} is not set")
    endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service_worker.js js/build_id.js)
list(SORT files)
set(listing "")
set(cached "\"./\"")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND listing "${file} ${hash}\n")
    string(APPEND cached ",\n    \"${file}\"")
endforeach()
string(APPEND cached ",\n    \"js/build_id.js\"")
string(SHA256 build "${listing}")
string(SUBSTRING ${build} 0 16 build)

file(READ ${SOURCE}/service_worker.js worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "[\"@FILES@\"]" "[\n    ${cached}\n]" worker "${worker}")
file(WRITE ${SITE}/service_worker.js "${worker}")
file(MAKE_DIRECTORY ${SITE}/js)
file(WRITE ${SITE}/js/build_id.js
     "// This build of the page (stamp_site.cmake).\nexport const BUILD = \"${build}\";\n")
