// A black hole over the scene (texture): the picture around blackHolePosition is pulled towards
// it within attractionRadius, and everything inside blackHoleRadius is black.
uniform sampler2D texture;
uniform vec2 blackHolePosition;
uniform float aspectRatio;
uniform float blackHoleRadius;
uniform float attractionRadius;
uniform float distortionStrength;
uniform float time;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec2 d = uv - blackHolePosition;
    vec2 scaled = vec2(d.x / aspectRatio, d.y);
    float r = length(scaled);
    if (r < blackHoleRadius)
    {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    float pull = 0.0;
    if (r < attractionRadius)
        pull = pow(1.0 - (r - blackHoleRadius) / max(attractionRadius - blackHoleRadius, 0.0001), 2.0);
    float swirl = pull * distortionStrength * 0.3 + 0.05 * sin(time) * pull;
    float c = cos(swirl), s = sin(swirl);
    vec2 turned = vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    vec2 source = blackHolePosition + turned * (1.0 - pull * 0.5);
    gl_FragColor = texture2D(texture, source);
}
