#pragma once
// The uniforms every lit program of the renderer takes from the scene (the camera's view, the sun, the
// ambient light, the fog), sent to a program once a camera's pass. Programs name them alike.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/glcorearb.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ModelPass.h"

namespace eng {

template <class Program> void SendSceneUniforms(const Program& p, const ModelPass::Scene& u) {
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(u.viewProj));
    glUniform1i(p.tex, 0);
    glUniform3fv(p.lightDir, 1, glm::value_ptr(u.lightDir));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(u.lightColor));
    glUniform3fv(p.ambient, 1, glm::value_ptr(u.ambient));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(u.fogColor));
    glUniform2fv(p.fogRange, 1, glm::value_ptr(u.fogRange));
    glUniform3fv(p.camPos, 1, glm::value_ptr(u.camPos));
}

} // namespace eng
