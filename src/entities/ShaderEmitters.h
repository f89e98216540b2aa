#pragma once
// Emitters that draw all their particles at once through one fragment shader: the fire spell's
// flames (magic fire) and the bosses' effects (an outline). Their owners draw them with
// RenderToTexture, which loads the shader on first use. Where shaders are not available or the
// file does not load, the particles are drawn plainly instead, and the load is not retried.
#include "entities/ParticleEmitter.h"

#include <SFML/Graphics/Color.hpp>
#include <functional>
#include <string>

class ShaderEmitter : public ParticleEmitter
{
public:
    sf::Color outlineColor{0, 0, 0, 0}; // uniform "outlineColor"
    float outlineThickness = 5.0f;      // uniform "outlineThickness"
    // Relative to "Assets/": the picture the particles are filled with, bound to
    // "textureBackGround" ("backgroundWeight" 1); none when empty ("backgroundWeight" 0).
    std::string backgroundTexture;

    bool ShaderReady() const { return shaderReady; }
    bool HasRenderTexture() const { return renderTexture != nullptr; }

protected:
    explicit ShaderEmitter(std::string shaderFile) : shaderFile(std::move(shaderFile)) {}
    // Loads the fragment shader from "Assets/" + shaderFile and makes the render texture at the
    // size of the target; leaves the emitter plain when either fails.
    void LoadShader() override;
    // The uniforms both shaders take (the background's weight among them).
    void ApplyCommonUniforms();

private:
    std::string shaderFile;
};

// The fire spell's flames; its shader also gets the running time "age", which every draw
// advances by how long the current frame has run so far, as its owner tells (frameElapsed).
class MagicEmitter : public ShaderEmitter
{
public:
    MagicEmitter();
    float age = 0.0f; // seconds, from the shader's load
    // Seconds since the current frame began, handed by the owner; none: the age stays.
    std::function<float()> frameElapsed;

protected:
    void LoadShader() override;
    void ApplyUniforms() override;
};

// The outline drawn around the Hades boss's and the Creator's effects.
class OutlineEmitter : public ShaderEmitter
{
public:
    OutlineEmitter() : ShaderEmitter("Shaders/outline.frag") {}

protected:
    void ApplyUniforms() override;
};
