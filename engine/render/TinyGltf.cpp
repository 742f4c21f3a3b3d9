// tinygltf's code, built once for the engine against the project's nlohmann-json. Its stb image code is
// left out: images reach our own PNG reader through the loader's callback (ModelData.cpp).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>
