/*
 * Renders casters into a depth-only framebuffer as the sun sees them, leaving the result in a
 * texture for later passes to sample. The constructor allocates the texture and framebuffer once;
 * each Render clears and refills them, skipping casters outside the fit's box. If the program or
 * framebuffer is unusable, ready() is false and Render returns zero counts without touching GL
 * state.
 */
#include "engine/render/gl/GlShadowMap.h"

#include "engine/core/Log.h"
#include "engine/render/DrawItem.h"
#include "engine/render/ViewFrustum.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlShaders.h"

namespace strike {

GlShadowMap::GlShadowMap(int size)
    : program_(shaders::kShadowVertex, shaders::kShadowFragment, "shadow"), size_(size) {
    lightModel_ = program_.Uniform("uLightModel");
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map counts as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // 1 is the farthest depth, so the LEQUAL compare passes beyond the edge: a reference of 0.7
    // against 1 reads as lit.
    const float far[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, and GL 3.3 counts a framebuffer whose draw or read buffer
    // names a missing one as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("shadow map: the depth framebuffer is not complete; drawing without shadows");
        // A zero name is what ready() tests; the depth texture stays allocated until the
        // destructor.
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowMap::~GlShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

GlShadowMap::Drawn GlShadowMap::Render(const std::vector<DrawItem>& casters, const ShadowFit& fit,
                                       GlMeshCache& meshes, GLuint restore) {
    Drawn drawn;
    if (!ready()) return drawn;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the scissor box and the depth mask, so both are reset first; a leftover
    // scissor would keep old depths outside it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Casters draw both sides: thin walls and open shapes still block the sun. The offset
    // keeps lit surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    program_.Use();
    const ViewFrustum box = ViewFrustum::FromMatrix(fit.viewProjection);
    for (const DrawItem& item : casters) {
        if (!box.Intersects(item.boundsCenter, item.boundsRadius)) continue;
        const GlMesh& mesh = meshes.Get(*item.mesh);
        if (mesh.indexCount == 0) continue;
        const Matrix4x4 m = fit.viewProjection * item.model;
        glUniformMatrix4fv(lightModel_, 1, GL_FALSE, m.data());
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawn.drawCalls;
        drawn.triangles += mesh.indexCount / 3;
    }
    // Culling stays off, and the depth state and program stay as set above, so the next pass must
    // set its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, restore);
    return drawn;
}

}  // namespace strike
